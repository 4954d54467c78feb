#pragma once

#include "PaperOutline.h"
#include "SheetMarking.h"

#include <QList>
#include <memory>
#include <vector>

namespace varn {

// What Score marked, kept for the review: the result of each slot and the total exactly as Score
// showed them, and the boxes ticked on each slot's panel when it was pressed, at the paper it
// names.
struct ScoredSheet {
    SheetResult marking;
    // by slot, box Indexes in order
    std::vector<QList<int>> ticked;
    // by slot: the student marked the answer 自信なし
    std::vector<bool> unsure;
    // by slot: the slot could be answered; a 解き直し opens only some, a full attempt all
    std::vector<bool> open;
    // The paper marked: its identity tells whether the sheet can be laid on a paper's panels.
    std::shared_ptr<const PaperOutline> paper;
};

} // namespace varn
