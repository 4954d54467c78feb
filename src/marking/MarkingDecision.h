#pragma once

#include "ExamPaper.h"

#include <functional>

namespace varn {

// Decides one slot from its boxes. The boxes 1..consultedCount are read in order through
// readBox (returning the box's check value) and reading stops at the first box that decides:
// the correct box unticked, or any other read box ticked. Boxes above consultedCount are never
// read.
bool isSlotScored(const AnswerSlot &slot, const std::function<int(int index)> &readBox);

} // namespace varn
