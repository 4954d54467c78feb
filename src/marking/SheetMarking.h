#pragma once

#include "ExamPaper.h"
#include "PaperKey.h"

#include <functional>
#include <vector>

namespace varn {

// What marking made of one slot.
struct SlotResult {
    int slot = 0;         // 1 to the key's slot count
    bool scored = false;  // the marking decision
    int pointsScored = 0; // the slot's points when scored, else 0
};

// The whole sheet: each slot's result in slot order, and the total of the points scored.
struct SheetResult {
    std::vector<SlotResult> slots;
    int total = 0;
};

// Marks the key's slots in order. Slot n's boxes are read through readBox(n, index), as the
// marking decision reads them; onSlotMarked, when given, hears each slot's result before the next
// slot is read, so a caller can apply it at once. Whatever readBox or onSlotMarked throws leaves
// the marking at that slot.
SheetResult markSheet(const AnswerKey &key, const std::function<int(int slot, int index)> &readBox,
                      const std::function<void(const SlotResult &)> &onSlotMarked = {});

} // namespace varn
