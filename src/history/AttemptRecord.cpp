#include "AttemptRecord.h"

#include "Attempt.h"

namespace varn {

AttemptRecord recordOf(const Attempt &attempt, const QString &key)
{
    const AnswerKey &answers = attempt.key();
    AttemptRecord record;
    record.key = key;
    record.paper = attempt.paper();
    record.startedAt = attempt.startedAt();
    record.scoredAt = attempt.scoredAt().value_or(QDateTime());
    record.timeLimit = attempt.startedAt() ? attempt.timeLimit() : std::nullopt;
    record.timeUsed = attempt.timeUsed();
    record.timedOut = attempt.timedOut();
    if (const std::optional<Retake> &retake = attempt.retake()) {
        record.retake = retake->kind;
        record.origin = retake->fromKey;
    }
    record.slots.assign(static_cast<std::size_t>(answers.slotCount()), SlotRecord{});
    record.sections.assign(static_cast<std::size_t>(answers.sectionCount()), 0);
    if (const std::optional<ScoredSheet> &sheet = attempt.lastMarking()) {
        for (const SlotResult &result : sheet->marking.slots) {
            const auto at = static_cast<std::size_t>(result.slot - 1);
            SlotRecord &slot = record.slots[at];
            slot.ticked = sheet->ticked[at];
            slot.scored = result.scored;
            slot.points = result.pointsScored;
            slot.lastChange = attempt.lastChange(result.slot);
            slot.unsure = at < sheet->unsure.size() && sheet->unsure[at];
            slot.open = at >= sheet->open.size() || sheet->open[at];
        }
        record.total = sheet->marking.total;
        record.sections = sectionScores(answers, sheet->marking);
    }
    return record;
}

ScoredSheet scoredSheetOf(const AttemptRecord &record)
{
    ScoredSheet sheet;
    sheet.marking.slots.resize(record.slots.size());
    sheet.ticked.resize(record.slots.size());
    sheet.unsure.resize(record.slots.size());
    sheet.open.resize(record.slots.size());
    for (std::size_t at = 0; at < record.slots.size(); ++at) {
        const SlotRecord &slot = record.slots[at];
        sheet.marking.slots[at] = SlotResult{static_cast<int>(at) + 1, slot.scored, slot.points};
        sheet.ticked[at] = slot.ticked;
        sheet.unsure[at] = slot.unsure;
        sheet.open[at] = slot.open;
    }
    sheet.marking.total = record.total;
    sheet.paper = std::make_shared<const PaperOutline>(record.paper);
    return sheet;
}

} // namespace varn
