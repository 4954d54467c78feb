#include "AttemptRecord.h"

#include "Attempt.h"

#include <QCryptographicHash>

namespace varn {

QString paperIdentity()
{
    // The key is built in, so its identity is worked out once.
    static const QString identity = [] {
        // Every column of the key: a change to any answer, box or point makes another paper.
        QByteArray key;
        for (const AnswerSlot &slot : ExamPaper::instance().answerSlots()) {
            key += QByteArray::number(slot.number) + ',' + QByteArray::number(slot.boxCount) + ',' +
                   QByteArray::number(slot.consultedCount) + ',' +
                   QByteArray::number(slot.correctChoice) + ',' + QByteArray::number(slot.points) +
                   ';';
        }
        return QString::fromLatin1(
            QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16));
    }();
    return identity;
}

AttemptRecord recordOf(const Attempt &attempt, const QString &key)
{
    AttemptRecord record;
    record.key = key;
    record.paper = paperIdentity();
    record.startedAt = attempt.startedAt();
    record.scoredAt = attempt.scoredAt().value_or(QDateTime());
    record.timeLimit = attempt.startedAt() ? attempt.timeLimit() : std::nullopt;
    record.timeUsed = attempt.timeUsed();
    record.timedOut = attempt.timedOut();
    if (const std::optional<ScoredSheet> &sheet = attempt.lastMarking()) {
        for (const SlotResult &result : sheet->marking.slots) {
            const auto at = static_cast<std::size_t>(result.slot - 1);
            SlotRecord &slot = record.slots[at];
            slot.ticked = sheet->ticked[at];
            slot.scored = result.scored;
            slot.points = result.pointsScored;
            slot.lastChange = attempt.lastChange(result.slot);
        }
        record.total = sheet->marking.total;
        record.sections = sectionScores(sheet->marking);
    }
    return record;
}

ScoredSheet scoredSheetOf(const AttemptRecord &record)
{
    ScoredSheet sheet;
    for (int n = 1; n <= ExamPaper::slotCount; ++n) {
        const auto at = static_cast<std::size_t>(n - 1);
        const SlotRecord &slot = record.slots[at];
        sheet.marking.slots[at] = SlotResult{n, slot.scored, slot.points};
        sheet.ticked[at] = slot.ticked;
    }
    sheet.marking.total = record.total;
    return sheet;
}

} // namespace varn
