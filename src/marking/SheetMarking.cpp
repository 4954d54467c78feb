/*
 * Marks a whole sheet against a key. Each slot in turn gets its marking decision, is written into
 * the result at its own position and reported, and the points scored are summed into the total.
 */
#include "SheetMarking.h"

#include "MarkingDecision.h"

#include <cstdint>

namespace varn {

SheetResult markSheet(const AnswerKey &key, const std::function<int(int slot, int index)> &readBox,
                      const std::function<void(const SlotResult &)> &onSlotMarked)
{
    // The points table has an entry for each slot, from 1, as the marking was designed.
    const auto count = static_cast<std::size_t>(key.slotCount());
    // Indexed by slot number, so entry 0 stays 0 and the sum skips it.
    std::vector<std::int32_t> points(count + 1, 0);
    SheetResult sheet;
    sheet.slots.assign(count, SlotResult{});

    for (const AnswerSlot &slot : key.slots()) {
        const bool scored = isSlotScored(
            slot, [&readBox, n = slot.number](int index) { return readBox(n, index); });
        if (scored)
            points[static_cast<std::size_t>(slot.number)] = slot.points;
        // The key's slots are numbered 1..count in order, so slot.number − 1 is always a valid
        // position.
        SlotResult &result = sheet.slots[static_cast<std::size_t>(slot.number - 1)];
        result = {slot.number, scored, scored ? slot.points : 0};
        if (onSlotMarked)
            onSlotMarked(result);
    }

    std::int32_t total = 0;
    for (std::size_t n = 1; n <= count; ++n)
        total += points[n];
    sheet.total = total;
    return sheet;
}

} // namespace varn
