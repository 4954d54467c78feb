#pragma once

#include "PaperFault.h"

#include <QString>

namespace varn {

// What the windows say of a paper that cannot be read, in the student's words. The terminal has
// its own line for each fault (PaperFault::text()); these are made from the same kind, arguments
// and place.

// One fault in one line: its place, then what is wrong. A slot is named by its tab, as on the
// answer sheet: 「2-問1 の正解: 7 は選択肢の数 4 を超えています」; elsewhere in paper.json by
// its line and field: 「paper.json の 3 行目、ID: …」; a file of the paper by its path.
QString faultText(const PaperFault &fault);

// The faults one a line, as many as a message box shows, then how many more there are.
QString faultsText(const PaperFaults &faults);

} // namespace varn
