// The answer sheet's layout tables: each page's frame, boxes, fonts and mark.
#include "AnswerSheet.h"

#include "Look.h"
#include "TabbedDialog.h"

#include <QImageReader>
#include <algorithm>
#include <stdexcept>

namespace varn {

namespace {

const BoxLayout layoutA{{{960, 1095}, {2400, 495}, {3960, 615}, {5520, 615}, {0, 0}, {0, 0}}};
const BoxLayout layoutB{
    {{600, 735}, {1680, 495}, {2760, 735}, {3840, 735}, {4800, 615}, {5880, 615}}};
const BoxLayout layoutC{{{840, 1095}, {2160, 495}, {3360, 735}, {4560, 735}, {5880, 615}, {0, 0}}};
const BoxLayout layoutD{
    {{600, 735}, {1680, 495}, {2760, 735}, {3840, 735}, {4800, 615}, {6000, 615}}};
const BoxLayout layoutE{{{600, 735}, {1800, 495}, {3120, 735}, {4440, 735}, {5760, 615}, {0, 0}}};
const BoxLayout layoutF{{{960, 1095}, {2520, 495}, {4080, 735}, {5760, 735}, {0, 0}, {0, 0}}};
const BoxLayout layoutG{{{840, 1095}, {2400, 495}, {3960, 615}, {5640, 615}, {0, 0}, {0, 0}}};
const BoxLayout layoutH{{{840, 1095}, {2400, 495}, {3960, 615}, {5520, 615}, {0, 0}, {0, 0}}};

constexpr SheetFont W = SheetFont::W;
constexpr SheetFont P = SheetFont::P;
constexpr SheetFont S = SheetFont::S;

// clang-format off
const std::array<SheetPage, ExamPaper::slotCount> sheetPages{{
    {1560, 600, &layoutA, W, W, 0},
    {1560, 600, &layoutA, W, W, 0},
    {1560, 600, &layoutA, W, W, 0},
    {1560, 600, &layoutA, W, W, 0},
    {1560, 600, &layoutB, W, W, 0},
    {1440, 600, &layoutA, W, W, 0},
    {1440, 600, &layoutA, W, W, 0},
    {1440, 600, &layoutA, W, W, 0},
    {1320, 480, &layoutC, P, W, 0},
    {1560, 600, &layoutA, W, W, 0},
    {1560, 600, &layoutA, W, W, 0},
    {1560, 600, &layoutA, W, W, 0},
    {1440, 600, &layoutA, W, W, 0},
    {1440, 600, &layoutA, W, W, 0},
    {1560, 720, &layoutB, S, W, 0},
    {1560, 720, &layoutB, W, W, 0},
    {1560, 720, &layoutC, W, W, 0},
    {1680, 720, &layoutA, W, W, 0},
    {1680, 720, &layoutA, W, W, 0},
    {1560, 600, &layoutB, W, W, 0},
    {1560, 600, &layoutA, W, W, 2},
    {1680, 600, &layoutB, W, W, 0},
    {1680, 600, &layoutD, W, W, 0},
    {1680, 600, &layoutA, W, W, 0},
    {1440, 600, &layoutE, P, P, 0},
    {1560, 600, &layoutF, P, P, 0},
    {1680, 720, &layoutG, P, P, 0},
    {1680, 720, &layoutG, P, P, 0},
    {1560, 600, &layoutA, P, P, 0},
    {1440, 600, &layoutB, P, P, 0},
    {1560, 720, &layoutB, P, P, 0},
    {1680, 720, &layoutB, P, P, 0},
    {1680, 720, &layoutA, P, P, 0},
    {1680, 720, &layoutB, P, P, 0},
    {1440, 600, &layoutH, P, P, 0},
    {1560, 600, &layoutH, P, P, 0},
}};
// clang-format on

} // namespace

QFont sheetFont(SheetFont font)
{
    switch (font) {
    case SheetFont::P:
        return designFont(pGothic, 9);
    case SheetFont::S:
        return designFont(gothic, 8.25);
    case SheetFont::W:
        break;
    }
    return designFont(gothic, 9);
}

const SheetPage &sheetPage(int slot)
{
    return sheetPages.at(static_cast<std::size_t>(slot - 1));
}

namespace {

// One row of boxes centred in the frame. The designed rows of 4, 5 and 6 boxes stand about
// 6090 / n twips from one to the next, their boxes 495 to 735 wide; the same rule spaces any other
// number, in whole pixels, the box narrowing with its room but never below the designed 495 that
// holds the indicator and its caption.
BoxLayout extendedLayout(int boxCount)
{
    constexpr int pixel = 15;
    constexpr int rowSpan = 6090;
    constexpr int narrowest = 495;
    constexpr int widest = 735;
    constexpr int gap = 105;
    const int pitch = rowSpan / boxCount / pixel * pixel;
    const int width = std::clamp((pitch - gap) / pixel * pixel, narrowest, widest);
    const int span = (boxCount - 1) * pitch + width;
    const int first = (sheetFrameWidth - span) / 2 / pixel * pixel;
    BoxLayout layout{};
    for (int k = 0; k < boxCount; ++k)
        layout[static_cast<std::size_t>(k)] = {first + k * pitch, width};
    return layout;
}

const std::array<BoxLayout, mostSheetBoxes + 1> extendedLayouts = [] {
    std::array<BoxLayout, mostSheetBoxes + 1> layouts{};
    for (int n = 1; n <= mostSheetBoxes; ++n)
        layouts[static_cast<std::size_t>(n)] = extendedLayout(n);
    return layouts;
}();

} // namespace

SheetPage sheetPageFor(int boxCount)
{
    if (boxCount < 1 || boxCount > mostSheetBoxes)
        throw std::out_of_range("no answer page holds that many boxes");
    // The designed pages of 4, 5 and 6 boxes stay the pages of those numbers.
    const BoxLayout *boxes = boxCount == 6   ? &layoutB
                             : boxCount == 5 ? &layoutC
                             : boxCount == 4 ? &layoutA
                                             : &extendedLayouts[static_cast<std::size_t>(boxCount)];
    return {1560, 600, boxes, SheetFont::W, SheetFont::W, 0};
}

QRect sheetFrameBand(int tabRows)
{
    // The designed frame stands 195 twips below three rows of tabs; a fourth row moves it down
    // and takes the room from below it, leaving the boxes' line whole.
    constexpr int designedRows = 3;
    constexpr int designedTop = 1080;
    constexpr int designedHeight = 855;
    constexpr int sheetHeight = 2175;
    constexpr int leastMarginBelow = 60;
    const int top =
        designedTop + std::max(0, tabRows - designedRows) * TabbedDialog::tabHeightTwips;
    return {0, top, 0, std::min(designedHeight, sheetHeight - leastMarginBelow - top)};
}

QPixmap markPicture()
{
    // The icon's 32 x 32 256-colour image is the one shown on colour displays.
    QImageReader reader(QStringLiteral(":/mark.ico"));
    QImage best;
    for (int i = 0; i < reader.imageCount(); ++i) {
        if (!reader.jumpToImage(i))
            break;
        const QImage image = reader.read();
        if (image.width() == 32 &&
            (best.isNull() || image.colorCount() > best.colorCount() || image.colorCount() == 0))
            best = image;
    }
    return QPixmap::fromImage(best);
}

} // namespace varn
