#pragma once

#include "ExamPaper.h"
#include "PaperSections.h"
#include "ScoredSheet.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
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
// exported file.
struct AttemptRecord {
    qint64 id = 0; // the database's row; 0 until stored
    QString key;   // the attempt's own name: a second Score in one attempt updates its row
    QString paper; // the identity of the answer key it was marked against
    std::optional<QDateTime> startedAt; // none: scored with no Start before it
    QDateTime scoredAt;
    std::optional<int> timeLimit;   // minutes; none when untimed
    std::optional<qint64> timeUsed; // seconds from Start to Score
    bool timedOut = false;          // the time ran out before Score
    std::array<SlotRecord, ExamPaper::slotCount> slots{};
    int total = 0;
    std::array<int, paperSections.size()> sections{};

    bool operator==(const AttemptRecord &) const = default;
};

// The identity of the built-in paper: a digest of its answer key, so that the attempts at a
// changed paper are never mixed with those at an earlier one.
QString paperIdentity();

// What the attempt's last Score marked, as a record under the given key: its times, its ticks,
// marks and points. The attempt must have been scored.
AttemptRecord recordOf(const Attempt &attempt, const QString &key);

// The marking a record holds, as the review shows it.
ScoredSheet scoredSheetOf(const AttemptRecord &record);

// How often one slot was right over the recorded attempts.
struct SlotRate {
    int slot = 0;
    int right = 0;
    int attempts = 0;
    double rate() const { return attempts ? double(right) / attempts : 0.0; }
    bool operator==(const SlotRate &) const = default;
};

// Each slot's rate over the records, the weakest first (ties in slot order). Every slot is
// listed, with no attempts when there are no records.
std::vector<SlotRate> slotRates(const std::vector<AttemptRecord> &records);
// The same ordering for rates counted elsewhere (the database counts them for the window).
void sortWeakestFirst(std::vector<SlotRate> &rates);

// The records as a spreadsheet reads them: UTF-8 with a byte-order mark, CRLF line ends, a
// header row, then one row per attempt in the order given, with a column per slot.
QByteArray historyCsv(const std::vector<AttemptRecord> &records);

// Texts the history shows and exports.
QString timeLimitText(const std::optional<int> &minutes); // "45分", "78分（1.3倍）" or "なし"
QString durationText(const std::optional<qint64> &seconds); // "12:05" or "—"

} // namespace varn
