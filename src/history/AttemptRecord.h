#pragma once

#include "PaperKey.h"
#include "PaperOutline.h"
#include "PaperSections.h"
#include "Retake.h"
#include "ScoredSheet.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace varn {

class Attempt;

// One slot of a recorded attempt: the boxes ticked when Score marked it, its ○/× and points,
// and when its ticks last changed (seconds from Start; none when unchanged since Start, or when
// the attempt had no Start); whether it was answered as 自信なし, and whether it could be answered
// at all (a 解き直し locks the slots it does not retake, with the earlier attempt's ticks).
struct SlotRecord {
    QList<int> ticked;
    bool scored = false;
    int points = 0;
    std::optional<qint64> lastChange;
    bool unsure = false;
    bool open = true;

    bool operator==(const SlotRecord &) const = default;
};

// One attempt as the history keeps it: plain data, the same in the database, the window and the
// exported file. Its slots and sections are those of the key it was marked against, named by the
// paper's outline, which the history keeps to show that paper when it is no longer installed.
struct AttemptRecord {
    qint64 id = 0; // the database's row; 0 until stored
    QString key;   // the attempt's own name: a second Score in one attempt updates its row
    // The paper marked: its id, its title as it was then, its key's identity, its tabs and
    // sections.
    PaperOutline paper;
    std::optional<QDateTime> startedAt; // none: scored with no Start before it
    QDateTime scoredAt;
    std::optional<int> timeLimit;   // minutes; none when untimed
    std::optional<qint64> timeUsed; // seconds from Start to Score
    bool timedOut = false;          // the time ran out before Score
    // None for a full attempt; for a 解き直し, its kind and the key of the attempt it came from
    // (which may since have been removed).
    std::optional<RetakeKind> retake;
    QString origin;
    std::vector<SlotRecord> slots; // one a slot of the outline
    int total = 0;
    std::vector<int> sections; // the points of each section of the outline
    bool operator==(const AttemptRecord &) const = default;
};

// What the attempt's last Score marked, as a record under the given key: its times, its ticks,
// marks and points, its unsure marks, and for a 解き直し its kind, origin and open slots; its
// paper the attempt's. The attempt must have been scored.
AttemptRecord recordOf(const Attempt &attempt, const QString &key);

// The marking a record holds, as the review shows it, with its unsure marks and open slots.
ScoredSheet scoredSheetOf(const AttemptRecord &record);

// Whether the record is of a full attempt, which the totals and the rates are counted over.
inline bool isFull(const AttemptRecord &record)
{
    return !record.retake.has_value();
}

} // namespace varn
