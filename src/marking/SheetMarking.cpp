#include "SheetMarking.h"

#include "MarkingDecision.h"

#include <cstdint>

namespace varn {

SheetResult markSheet(const std::function<int(int slot, int index)> &readBox,
                      const std::function<void(const SlotResult &)> &onSlotMarked)
{
    // The points table has entries 1 to 40, as the marking was designed; entries 37 to 40 are
    // never written or summed.
    std::array<std::int32_t, 41> points{};
    SheetResult sheet;

    for (const AnswerSlot &slot : ExamPaper::instance().answerSlots()) {
        const bool scored = isSlotScored(
            slot, [&readBox, n = slot.number](int index) { return readBox(n, index); });
        if (scored)
            points[static_cast<std::size_t>(slot.number)] = slot.points;
        SlotResult &result = sheet.slots[static_cast<std::size_t>(slot.number - 1)];
        result = {slot.number, scored, scored ? slot.points : 0};
        if (onSlotMarked)
            onSlotMarked(result);
    }

    std::int32_t total = 0;
    for (int n = 1; n <= ExamPaper::slotCount; ++n)
        total += points[static_cast<std::size_t>(n)];
    sheet.total = total;
    return sheet;
}

} // namespace varn
