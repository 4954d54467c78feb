#pragma once

#include "ExamPaper.h"

#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <array>

namespace varn {

// The answer sheet as the exam window lays it out.

// The most boxes a page of the sheet holds, ① to ⑩.
inline constexpr int mostSheetBoxes = 10;

// Box layouts: Left / Width of each box within its frame.
struct BoxCell {
    int left;
    int width;
};
using BoxLayout = std::array<BoxCell, mostSheetBoxes>;

// The fonts of the answer sheet: the window's gothic 9 pt, the proportional gothic 9 pt, and
// the gothic at 8.25 pt.
enum class SheetFont { W, P, S };

QFont sheetFont(SheetFont font);

struct SheetPage {
    int frameLeft;
    int markLeft;
    const BoxLayout *boxes;
    SheetFont frameFont;
    SheetFont boxFont;
    int smallBox; // the one box in gothic 8.25 pt, or 0
};

// The answer sheet's tabs in a row; the designed sheet has three rows.
inline constexpr int sheetTabsPerRow = 12;
// The width of every page's frame (twips).
inline constexpr int sheetFrameWidth = 6975;

// The layout of the built-in paper's slot 1 to 36's page.
const SheetPage &sheetPage(int slot);
// The layout of a page of a paper from a file: the designed page of its number of boxes (4 to 6),
// or for 1 to 3 and 7 to 10 boxes one row laid out as the designed rows are, its spacing narrowing
// as the boxes grow in number. Any other count throws std::out_of_range.
SheetPage sheetPageFor(int boxCount);
// The top and height of a page's frame (twips) below the given rows of tabs: the designed ones
// below three rows or fewer.
QRect sheetFrameBand(int tabRows);

// The mark shown beside a slot answered right, at the density of a screen of ratio 1.
QPixmap markPicture();

} // namespace varn
