#pragma once

#include "ExamPaper.h"
#include "SheetMarking.h"

#include <QList>
#include <array>

namespace varn {

// What Score marked, kept for the review: the result of each slot and the total exactly as Score
// showed them, and the boxes ticked on each slot's panel when it was pressed.
struct ScoredSheet {
    SheetResult marking;
    std::array<QList<int>, ExamPaper::slotCount> ticked; // by slot, box Indexes in order
};

} // namespace varn
