/*
 * Decides whether a slot earns its points from the boxes read for it.
 */
#include "MarkingDecision.h"

namespace varn {

namespace {
// Only a box value of exactly 1 counts as ticked; any other value reads as unticked.
constexpr int ticked = 1;
}

bool isSlotScored(const AnswerSlot &slot, const std::function<int(int index)> &readBox)
{
    for (int index = 1; index <= slot.consultedCount; ++index) {
        const bool isTicked = readBox(index) == ticked;
        // With correctChoice 2 and consultedCount 4, the slot scores only when box 2 is ticked and
        // boxes 1, 3 and 4 are not.
        if (index == slot.correctChoice ? !isTicked : isTicked)
            return false;
    }
    return true;
}

} // namespace varn
