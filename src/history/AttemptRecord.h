#pragma once

#include "PaperKey.h"
#include "PaperSections.h"
#include "ScoredSheet.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace varn {

class Attempt;

// One slot of a recorded attempt: the boxes ticked when Score marked it, its ○/× and points,
// and when its ticks last changed (seconds from Start; none when unchanged since Start, or when
// the attempt had no Start).
struct SlotRecord {
    QList<int> ticked;
    bool scored = false;
    int points = 0;
    std::optional<qint64> lastChange;

    bool operator==(const SlotRecord &) const = default;
};

// One attempt as the history keeps it: plain data, the same in the database, the window and the
// exported file. Its slots and sections are those of the key it was marked against; made
// without one, it has the built-in key's.
struct AttemptRecord {
    qint64 id = 0; // the database's row; 0 until stored
    QString key;   // the attempt's own name: a second Score in one attempt updates its row
    QString paper; // the identity of the answer key it was marked against
    std::optional<QDateTime> startedAt; // none: scored with no Start before it
    QDateTime scoredAt;
    std::optional<int> timeLimit;   // minutes; none when untimed
    std::optional<qint64> timeUsed; // seconds from Start to Score
    bool timedOut = false;          // the time ran out before Score
    std::vector<SlotRecord> slots =
        std::vector<SlotRecord>(static_cast<std::size_t>(builtInKey().slotCount()));
    int total = 0;
    std::vector<int> sections =
        std::vector<int>(static_cast<std::size_t>(builtInKey().sectionCount()));

    bool operator==(const AttemptRecord &) const = default;
};

// The identity of a paper: a digest of its answer key, so that the attempts at a changed paper
// are never mixed with those at an earlier one.
QString paperIdentity(const AnswerKey &key);
// The built-in paper's.
QString paperIdentity();

// What the attempt's last Score marked, as a record under the given key: its times, its ticks,
// marks and points, its slots and sections those of the attempt's answer key. The attempt must
// have been scored.
AttemptRecord recordOf(const Attempt &attempt, const QString &key);

// The marking a record holds, as the review shows it.
ScoredSheet scoredSheetOf(const AttemptRecord &record);

} // namespace varn
