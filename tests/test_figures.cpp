// Checks the committed figure pictures against the picture boxes that show them: each
// JPEG has its fixed pixel size, and whatever a box clips (the columns and rows beyond
// its width and height) is blank page, so no student loses part of a figure. Nor does any
// ink touch the edge of what the box shows: a border of white page runs round it, so a
// label never looks cut off or jammed against the frame. The copy for high-density
// screens, pageNN@2x.jpg, is twice the size in a box of twice the size, with twice the
// border.

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtTest/QtTest>

#include <algorithm>

#ifndef VARN_SOURCE_DIR
#error "VARN_SOURCE_DIR must name the repository root"
#endif

namespace {

// The figure table: picture size in pixels, box size in twips.
struct FigureBox {
    int page;
    const char *control;
    int pixelWidth, pixelHeight;
    int boxWidthTwips, boxHeightTwips;
};

constexpr FigureBox figureBoxes[] = {
    {1, "Picture1", 328, 340, 4935, 5055},   {2, "Picture3", 464, 324, 6975, 4815},
    {3, "Picture5", 451, 342, 6735, 5175},   {4, "Picture6", 465, 306, 6855, 4455},
    {5, "Picture7", 596, 333, 8895, 5055},   {6, "Picture9", 466, 332, 6975, 4935},
    {7, "Picture10", 486, 328, 7335, 4935},  {8, "Picture11", 612, 299, 9255, 4455},
    {9, "Picture12", 445, 340, 6615, 5055},  {10, "Picture13", 456, 315, 6855, 4695},
    {11, "Picture14", 455, 340, 6855, 5175}, {12, "Picture15", 479, 317, 7215, 4695},
    {13, "Picture16", 363, 343, 5415, 5055}, {14, "Picture17", 477, 343, 7095, 5175},
    {15, "Picture19", 415, 334, 6255, 5055}, {16, "Picture20", 484, 341, 7215, 5055},
    {17, "Picture21", 513, 337, 7695, 5055}, {18, "Picture22", 461, 340, 6855, 5055},
    {19, "Picture23", 634, 342, 9375, 5175}, {20, "Picture26", 615, 360, 9255, 5175},
    {21, "Picture24", 432, 320, 6495, 4815},
};

constexpr int twipsPerPixel = 15;
// Every figure is drawn on white; JPEG ringing near ink may stray this far from it.
constexpr int noiseTolerance = 24;
// White page kept round the ink inside the shown area, in pixels at 1x.
constexpr int margin = 3;

// Pixels a box shows along one side: twips to pixels, a part pixel counting as shown.
int shownPixels(int twips, int scale)
{
    return (twips * scale + twipsPerPixel - 1) / twipsPerPixel;
}

int distanceFromWhite(QRgb pixel)
{
    return std::max({255 - qRed(pixel), 255 - qGreen(pixel), 255 - qBlue(pixel)});
}

} // namespace

class TestFigures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void clippedStripAndBorderAreBlank_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("scale");
        for (const auto &f : figureBoxes) {
            QTest::addRow("page%02d %s", f.page, f.control) << f.page << 1;
            QTest::addRow("page%02d@2x %s", f.page, f.control) << f.page << 2;
        }
    }
    void clippedStripAndBorderAreBlank()
    {
        QFETCH(int, page);
        QFETCH(int, scale);
        const FigureBox &f = figureBoxes[page - 1];
        QCOMPARE(f.page, page);

        const QString path = QStringLiteral(VARN_SOURCE_DIR "/content/figures/page%1%2.jpg")
                                 .arg(page, 2, 10, QLatin1Char('0'))
                                 .arg(scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale));
        QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path + QStringLiteral(" does not load")));
        QCOMPARE(image.size(), QSize(f.pixelWidth * scale, f.pixelHeight * scale));
        image = image.convertToFormat(QImage::Format_RGB32);

        // The box shows the picture's top-left part; where the box is the larger, the
        // picture's own edge ends what is shown.
        const int shownWidth = std::min(shownPixels(f.boxWidthTwips, scale), image.width());
        const int shownHeight = std::min(shownPixels(f.boxHeightTwips, scale), image.height());
        const int border = margin * scale;
        const QRect inked(border, border, shownWidth - 2 * border, shownHeight - 2 * border);
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (inked.contains(x, y) || distanceFromWhite(line[x]) <= noiseTolerance)
                    continue;
                const bool clipped = x >= shownWidth || y >= shownHeight;
                QFAIL(qPrintable(
                    QStringLiteral("ink at (%1, %2) %3 the %4 x %5 pixels shown")
                        .arg(x)
                        .arg(y)
                        .arg(clipped ? QStringLiteral("lies beyond")
                                     : QStringLiteral("is within %1 pixels of the edge of")
                                           .arg(border))
                        .arg(shownWidth)
                        .arg(shownHeight)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestFigures)
#include "test_figures.moc"
