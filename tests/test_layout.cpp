// The window designs as tables: every member of the exam window, every answer page, every page of
// the question paper, the pass-line windows and the help window, each row transcribed from the
// designs and compared with what the live widgets report. Pixels come from this file's own
// arithmetic, 15 twips to a pixel at 96 dpi, never from the program's conversion.
#include "testing/BuiltPaper.h"
#include "testing/ExamWindow.h"

#include "ReferenceWindows.h"

#include <QScreen>
#include <QStyleOptionButton>
#include <limits>
#include <map>

using namespace varn;
using namespace varn::testing;

namespace {

// Every length in the designs is a whole number of pixels.
QRect pixels(const QRect &twips)
{
    // Integer division drops any remainder, so a design length that is not a multiple of 15 would
    // shrink without notice; wholePixels is checked first wherever a design rect is used directly.
    // Example: 1335 twips gives 89 px.
    return {twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15};
}

// The same conversion for a bare size: the exam window's 11880 by 8310 twips become 792 by 554 px.
QSize pixels(int width, int height)
{
    return {width / 15, height / 15};
}

// A rect passes only if all four values divide by 15. Example: 1335 = 89 × 15 passes, but a
// mistyped 1336 fails here instead of truncating to 89 px and hiding the slip.
bool wholePixels(const QRect &twips)
{
    return twips.x() % 15 == 0 && twips.y() % 15 == 0 && twips.width() % 15 == 0 &&
           twips.height() % 15 == 0;
}

// Centred, give or take the window frame's few pixels.
bool centredOn(const QWidget *window, QPoint centre)
{
    // The frame geometry, title bar included, is measured against the target point, allowing up to
    // 4 px of offset on each axis.
    const QPoint off = window->frameGeometry().center() - centre;
    return std::abs(off.x()) <= 4 && std::abs(off.y()) <= 4;
}

// The widget's own origin is mapped into the container's coordinates, so a control nested inside a
// tab page is measured against the tab widget, as the design rows give it. The size is the
// widget's own.
QRect rectIn(const QWidget *widget, const QWidget *container)
{
    return {widget->mapTo(container, QPoint(0, 0)), widget->size()};
}

// A font as the designs name it: family, size and weight.
QString describe(const QFont &font)
{
    // QString::arg on a double uses the shortest form, so 9.0 prints as "9" and 8.25 as "8.25",
    // matching the expected strings below. Any weight below Bold, DemiBold included, reads as
    // regular.
    return QStringLiteral("%1 %2 %3")
        .arg(font.family())
        .arg(font.pointSizeF())
        .arg(font.weight() >= QFont::Bold ? QStringLiteral("bold") : QStringLiteral("regular"));
}

// Expected results of describe(): family, point size and weight word, compared as exact strings.
const QString gothic9 = QStringLiteral("ＭＳ ゴシック 9 regular");
const QString gothic825 = QStringLiteral("ＭＳ ゴシック 8.25 regular");
const QString pGothic9 = QStringLiteral("ＭＳ Ｐゴシック 9 regular");

// What the student sees behind a control's text: a pixel of its bottom-left corner, as drawn.
QColor drawnBackground(QWidget *widget)
{
    // grab() paints the widget, its own background fill included, into an image. The sample is
    // taken one pixel in from the left edge and two rows up from the bottom.
    const QImage image = widget->grab().toImage();
    return image.pixelColor(1, image.height() - 2);
}

// readout is the fill expected behind the timer and score labels; passLinePink is the pass-line
// windows' background and the remark label's fill.
const QColor readout(255, 128, 255);
const QColor passLinePink(255, 128, 128);

// A box's left edge and width in twips. Every box shares the top 360 and the height 255, which the
// tests add themselves.
struct Cell {
    int left;
    int width;
};

// clang-format off
const std::map<char, std::vector<Cell>> boxLayouts{
    {'A', {{960, 1095}, {2400, 495}, {3960, 615}, {5520, 615}}},
    {'B', {{600, 735}, {1680, 495}, {2760, 735}, {3840, 735}, {4800, 615}, {5880, 615}}},
    {'C', {{840, 1095}, {2160, 495}, {3360, 735}, {4560, 735}, {5880, 615}}},
    {'D', {{600, 735}, {1680, 495}, {2760, 735}, {3840, 735}, {4800, 615}, {6000, 615}}},
    {'E', {{600, 735}, {1800, 495}, {3120, 735}, {4440, 735}, {5760, 615}}},
    {'F', {{960, 1095}, {2520, 495}, {4080, 735}, {5760, 735}}},
    {'G', {{840, 1095}, {2400, 495}, {3960, 615}, {5640, 615}}},
    {'H', {{840, 1095}, {2400, 495}, {3960, 615}, {5520, 615}}},
};
// clang-format on

const QStringList circled{QStringLiteral("①"), QStringLiteral("②"), QStringLiteral("③"),
                          QStringLiteral("④"), QStringLiteral("⑤"), QStringLiteral("⑥"),
                          QStringLiteral("⑦"), QStringLiteral("⑧"), QStringLiteral("⑨"),
                          QStringLiteral("⑩")};

// A paper from a file with one slot of each number of boxes a page can hold, slot n holding
// n + 1 boxes.
std::shared_ptr<const Paper> paperOfEveryBoxCount()
{
    // answerPagesOfAnyBoxCount inverts this as slot = boxes - 1, so the 2-box row reads slot 1 and
    // the 10-box row reads slot 9.
    BuiltPaper built;
    built.boxCounts = {2, 3, 4, 5, 6, 7, 8, 9, 10};
    return built.make();
}

} // namespace

// Qt Test data-driven cases: each *_data slot fills a table, and the slot of the same name runs
// once per row, reading columns by name through QFETCH and QTEST.
class TestLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void examWindow();
    void examWindowMembers_data();
    void examWindowMembers();
    void tabRows_data();
    void tabRows();
    void answerPages_data();
    void answerPages();
    void answerPagesOfAnyBoxCount_data();
    void answerPagesOfAnyBoxCount();
    void spacingNarrowsAsBoxesGrow();
    void paperPages_data();
    void paperPages();
    void passLineWindows_data();
    void passLineWindows();
    void helpWindow();
};

void TestLayout::examWindow()
{
    ExamWindow w;
    FrmVarn *f = w.form;
    QCOMPARE(f->windowTitle(), QStringLiteral("問題 （Varn）"));
    // The central widget is the client area, excluding the frame and any menu bar: 792 by 554 px.
    QCOMPARE(f->centralWidget()->size(), pixels(11880, 8310));
    QCOMPARE(describe(f->font()), gothic9);
    // availableGeometry leaves out areas the desktop reserves, such as task bars, so its centre is
    // where a centred window lands.
    const QRect screen = f->screen()->availableGeometry();
    QVERIFY2(centredOn(f, screen.center()), "the window opens centred on the screen");

    // The background picture lies at the top-left corner at its natural size.
    const QImage background(QStringLiteral(":/background.gif"));
    // Pinning the picture's size confirms the right resource before its pixels are used as the
    // reference.
    QCOMPARE(background.size(), QSize(794, 567));
    const QImage drawn = f->centralWidget()->grab().toImage();
    // Each point lies clear of every control in the design table. For example, (140, 20) is just
    // left of the question paper at x 144, and (20, 300) falls between Label4, which ends at y
    // 289, and Label2, which starts at y 304.
    for (const QPoint at : {QPoint(3, 3), QPoint(20, 300), QPoint(140, 20)})
        QCOMPARE(drawn.pixelColor(at), background.pixelColor(at));

    // The read-outs stand above the labels they cover.
    QWidget *client = f->centralWidget();
    // childAt returns the topmost child. lbl秒 at (64, 128, 49, 25) lies inside Label1 at (24, 128,
    // 105, 25), so getting lbl秒 back proves it is stacked above. lbl得点 is probed near its corner
    // instead because its size follows its text.
    QCOMPARE(client->childAt(f->lbl秒->geometry().center()), f->lbl秒);
    QCOMPARE(client->childAt(f->lbl得点->geometry().topLeft() + QPoint(2, 2)), f->lbl得点);
}

void TestLayout::examWindowMembers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("font");
    QTest::addColumn<int>("alignment");     // horizontal, for labels
    QTest::addColumn<QColor>("background"); // invalid: the window shows through

    const QString bold9 = QStringLiteral("ＭＳ ゴシック 9 bold");
    const QString bold12 = QStringLiteral("ＭＳ ゴシック 12 bold");
    const QString bold1425 = QStringLiteral("ＭＳ ゴシック 14.25 bold");
    // Alignment is stored as a plain int of horizontal flags. Button rows carry 0, which is never
    // read, because alignment is checked only for labels.
    const int left = Qt::AlignLeft;
    const int right = Qt::AlignRight;
    const int centre = Qt::AlignHCenter;
    // clang-format off
    QTest::newRow("cmdスタート") << "cmdスタート" << "スタート" << QRect(480, 1080, 1335, 495) << bold9 << 0 << QColor();
    QTest::newRow("Label1") << "Label1" << "あと　　　分" << QRect(360, 1920, 1575, 375) << bold12 << right << readout;
    QTest::newRow("lbl秒") << "lbl秒" << "" << QRect(960, 1920, 735, 375) << bold1425 << centre << readout;
    QTest::newRow("cmd得点") << "cmd得点" << "得　点" << QRect(480, 3360, 1335, 495) << bold9 << 0 << QColor();
    QTest::newRow("Label4") << "Label4" << "（平均 55,91 点）" << QRect(240, 4080, 1815, 255) << bold9 << left << QColor();
    QTest::newRow("Label2") << "Label2" << "点" << QRect(480, 4560, 1335, 375) << bold1425 << right << readout;
    // Sizes itself to its text: only its corner is fixed.
    QTest::newRow("lbl得点") << "lbl得点" << "" << QRect(840, 4560, 540, 285) << bold1425 << left << readout;
    QTest::newRow("cmd合格率") << "cmd合格率" << "合格率" << QRect(480, 6000, 1335, 495) << bold9 << 0 << QColor();
    // The question paper and the answer sheet, the two tab widgets that tabRows and the page tests
    // examine.
    QTest::newRow("stbVarn") << "stbVarn" << "" << QRect(2160, 0, 9825, 6255) << gothic9 << 0 << QColor();
    QTest::newRow("SSTab1") << "SSTab1" << "" << QRect(2160, 6240, 9735, 2175) << gothic9 << 0 << QColor();
    // The only member expected hidden; examWindowMembers compares isHidden against this name.
    QTest::newRow("MMControl1") << "MMControl1" << "" << QRect(0, 8280, 3540, 375) << gothic9 << 0 << QColor();
    // clang-format on
}

void TestLayout::examWindowMembers()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QString, caption);
    QFETCH(QColor, background);
    // Rejects a row whose twips would truncate, before any widget is built.
    QVERIFY(wholePixels(twips));
    ExamWindow w;
    QWidget *client = w.form->centralWidget();
    // Only direct children of the client area count, so a widget of the same name deep inside a
    // tab page cannot satisfy the row.
    auto *widget = client->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
    QVERIFY2(widget, "a member of the window's client area");
    QTEST(describe(widget->font()), "font");

    if (auto *label = qobject_cast<QLabel *>(widget)) {
        QCOMPARE(label->text(), caption);
        // Vertical bits are masked off, so only the horizontal alignment is compared with the
        // column.
        QTEST(int(label->alignment() & Qt::AlignHorizontal_Mask), "alignment");
        QCOMPARE(label->frameShape(), QFrame::NoFrame);
    } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QCOMPARE(button->text(), caption);
    }

    // lbl得点 keeps its design corner both before and after w.click(1, 1) and the press of cmd得点.
    // Its size must then equal sizeHint, so the label grows from a fixed corner rather than
    // holding the design width.
    if (name == QStringLiteral("lbl得点")) {
        QCOMPARE(widget->pos(), pixels(twips).topLeft());
        w.click(1, 1);
        w.press(w.form->cmd得点);
        QCOMPARE(widget->pos(), pixels(twips).topLeft());
        QCOMPARE(widget->size(), widget->sizeHint());
    } else {
        QCOMPARE(rectIn(widget, client), pixels(twips));
    }

    // An invalid colour means no fill is expected. Such labels must then not auto-fill, so the
    // background picture shows through. Buttons are not checked either way.
    if (background.isValid()) {
        QVERIFY(widget->autoFillBackground());
        QCOMPARE(drawnBackground(widget), background);
    } else if (qobject_cast<QLabel *>(widget)) {
        QVERIFY2(!widget->autoFillBackground(), "a transparent label");
    }
    // Every member is shown except MMControl1.
    QCOMPARE(widget->isHidden(), name == QLatin1String("MMControl1"));
}

void TestLayout::tabRows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("perRow");
    // 22 pages at 11 per row make two rows; the answer sheet's 36 pages at 12 per row make three.
    QTest::newRow("question paper") << "stbVarn" << 22 << 11;
    QTest::newRow("answer sheet") << "SSTab1" << 36 << 12;
}

void TestLayout::tabRows()
{
    QFETCH(QString, name);
    QFETCH(int, pages);
    QFETCH(int, perRow);
    ExamWindow w;
    auto *tabs = w.form->findChild<TabbedDialog *>(name);
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), pages);
    QCOMPARE(tabs->currentIndex(), 0);
    // Tabs share a row exactly when they fall in the same run of perRow; the rows have one height.
    for (int i = 0; i < pages; ++i) {
        // j takes the first and last tab of row one, the first of row two, and the very last tab.
        // With perRow 12 and 36 pages, j is 0, 11, 12 and 35. Tab 13 gives 13/12 = 1, so it must
        // share a row only with tab 12.
        for (int j : {0, perRow - 1, perRow, pages - 1}) {
            const bool sameRow = i / perRow == j / perRow;
            QCOMPARE(tabs->tabRect(i).y() == tabs->tabRect(j).y(), sameRow);
        }
        QCOMPARE(tabs->tabRect(i).height(), tabs->tabRect(0).height());
    }
    // Tabs across a row are nearly equal in width: the first and the last may differ by at most
    // one pixel.
    QVERIFY(std::abs(tabs->tabRect(0).width() - tabs->tabRect(perRow - 1).width()) <= 1);
}

void TestLayout::answerPages_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("frameLeft");
    QTest::addColumn<int>("markLeft");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<char>("layout");
    // clang-format off
    QTest::newRow("slot 1") << 1 << "1-問1" << 1560 << 600 << 4 << 'A';
    QTest::newRow("slot 2") << 2 << "1-問2" << 1560 << 600 << 4 << 'A';
    QTest::newRow("slot 3") << 3 << "1-問3" << 1560 << 600 << 4 << 'A';
    QTest::newRow("slot 4") << 4 << "1-問4" << 1560 << 600 << 4 << 'A';
    QTest::newRow("slot 5") << 5 << "1-問5" << 1560 << 600 << 6 << 'B';
    QTest::newRow("slot 6") << 6 << "1-問6" << 1440 << 600 << 4 << 'A';
    QTest::newRow("slot 7") << 7 << "1-問7" << 1440 << 600 << 4 << 'A';
    QTest::newRow("slot 8") << 8 << "2-問1" << 1440 << 600 << 4 << 'A';
    QTest::newRow("slot 9") << 9 << "2-問2" << 1320 << 480 << 5 << 'C';
    QTest::newRow("slot 10") << 10 << "2-問3" << 1560 << 600 << 4 << 'A';
    QTest::newRow("slot 11") << 11 << "2-問4" << 1560 << 600 << 4 << 'A';
    QTest::newRow("slot 12") << 12 << "2-問5" << 1560 << 600 << 4 << 'A';
    QTest::newRow("slot 13") << 13 << "2-問6" << 1440 << 600 << 4 << 'A';
    QTest::newRow("slot 14") << 14 << "2-問7" << 1440 << 600 << 4 << 'A';
    QTest::newRow("slot 15") << 15 << "3-問1-15" << 1560 << 720 << 6 << 'B';
    QTest::newRow("slot 16") << 16 << "3-問1-16" << 1560 << 720 << 6 << 'B';
    QTest::newRow("slot 17") << 17 << "3-問2" << 1560 << 720 << 5 << 'C';
    QTest::newRow("slot 18") << 18 << "3-問3" << 1680 << 720 << 4 << 'A';
    QTest::newRow("slot 19") << 19 << "3-問4" << 1680 << 720 << 4 << 'A';
    QTest::newRow("slot 20") << 20 << "3-問5" << 1560 << 600 << 6 << 'B';
    QTest::newRow("slot 21") << 21 << "3-問6" << 1560 << 600 << 4 << 'A';
    QTest::newRow("slot 22") << 22 << "4-問1-22" << 1680 << 600 << 6 << 'B';
    QTest::newRow("slot 23") << 23 << "4-問1-23" << 1680 << 600 << 6 << 'D';
    QTest::newRow("slot 24") << 24 << "4-問2" << 1680 << 600 << 4 << 'A';
    QTest::newRow("slot 25") << 25 << "4-問3" << 1440 << 600 << 5 << 'E';
    QTest::newRow("slot 26") << 26 << "4-問4" << 1560 << 600 << 4 << 'F';
    QTest::newRow("slot 27") << 27 << "4-問5" << 1680 << 720 << 4 << 'G';
    QTest::newRow("slot 28") << 28 << "4-問6" << 1680 << 720 << 4 << 'G';
    QTest::newRow("slot 29") << 29 << "5-問1" << 1560 << 600 << 4 << 'A';
    QTest::newRow("slot 30") << 30 << "5-問2-30" << 1440 << 600 << 6 << 'B';
    QTest::newRow("slot 31") << 31 << "5-問2-31" << 1560 << 720 << 6 << 'B';
    QTest::newRow("slot 32") << 32 << "5-問3" << 1680 << 720 << 6 << 'B';
    QTest::newRow("slot 33") << 33 << "5-問4" << 1680 << 720 << 4 << 'A';
    QTest::newRow("slot 34") << 34 << "5-問5" << 1680 << 720 << 6 << 'B';
    QTest::newRow("slot 35") << 35 << "5-問6" << 1440 << 600 << 4 << 'H';
    QTest::newRow("slot 36") << 36 << "5-問7" << 1560 << 600 << 4 << 'H';
    // clang-format on
}

void TestLayout::answerPages()
{
    QFETCH(int, slot);
    QFETCH(int, frameLeft);
    QFETCH(int, markLeft);
    QFETCH(int, boxes);
    QFETCH(char, layout);
    ExamWindow w;
    TabbedDialog *sheet = w.form->SSTab1;
    // Tab indices are 0-based, hence slot - 1.
    QTEST(sheet->tabCaption(slot - 1), "caption");

    // The page holds its frame and its mark, nothing else.
    QWidget *page = sheet->page(slot - 1);
    QGroupBox *frame = w.form->frame(slot);
    PictureBox *mark = w.form->pctマル.item(slot);
    // The list is compared in order, so the frame must come before the mark among the page's
    // direct children.
    QCOMPARE(page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly),
             (QList<QWidget *>{frame, mark}));

    QCOMPARE(frame->objectName(), QStringLiteral("Frame%1").arg(slot));
    QCOMPARE(frame->title(), QStringLiteral("答え"));
    // Only the frame's left edge varies from page to page; its top and size are the same on every
    // page.
    QCOMPARE(rectIn(frame, sheet), pixels(QRect(frameLeft, 1080, 6975, 855)));

    // Fonts: the window's, except the proportional gothic for the frames of slot 9 and slots 25
    // to 36 and the boxes of slots 25 to 36, and 8.25 pt for the frame of slot 15 and box ② of
    // slot 21.
    const bool proportional = slot >= 25;
    // Slot 15 is tested first, then slots 9 and 25 up. So slot 15 gives gothic825, slot 9 or 30
    // gives pGothic9, and slot 8 gives gothic9.
    const QString frameFont = slot == 15                  ? gothic825
                              : slot == 9 || proportional ? pGothic9
                                                          : gothic9;
    QCOMPARE(describe(frame->font()), frameFont);

    const std::vector<Cell> &cells = boxLayouts.at(layout);
    // The design table's own row count must agree with the boxes column, which catches a wrong
    // layout letter.
    QCOMPARE(int(cells.size()), boxes);
    QCOMPARE(w.form->chkVarn(slot).count(), boxes);
    for (int k = 1; k <= boxes; ++k) {
        CheckBox *box = w.form->chkVarn(slot).item(k);
        const Cell cell = cells[std::size_t(k - 1)];
        QCOMPARE(box->parentWidget(), frame);
        // All boxes of a slot share one name, chkVarn<slot>, and are told apart by their index in
        // the control array.
        QCOMPARE(box->objectName(), QStringLiteral("chkVarn%1").arg(slot));
        QCOMPARE(box->text(), circled[k - 1]);
        // Geometry is relative to the frame. Layout A's first box, (960, 360, 1095, 255), must sit
        // at (64, 24, 73, 17) px.
        QCOMPARE(box->geometry(), pixels(QRect(cell.left, 360, cell.width, 255)));
        QCOMPARE(box->value(), int(CheckBox::Unchecked));
        QVERIFY(box->isEnabled());
        // The proportional font wins over the 8.25 exception, but slot 21 is below 25, so its box
        // ② gets gothic825.
        const QString boxFont = proportional           ? pGothic9
                                : slot == 21 && k == 2 ? gothic825
                                                       : gothic9;
        QCOMPARE(describe(box->font()), boxFont);
    }

    // Every mark starts hidden and holds a 32 by 32 pixmap.
    QCOMPARE(rectIn(mark, sheet), pixels(QRect(markLeft, 1320, 495, 495)));
    QVERIFY(mark->isHidden());
    QCOMPARE(mark->pixmap().size(), QSize(32, 32));
}

void TestLayout::answerPagesOfAnyBoxCount_data()
{
    QTest::addColumn<int>("boxes");
    QTest::addColumn<char>("layout"); // the designed page of that many boxes; 0: none
    QTest::newRow("2 boxes") << 2 << '\0';
    QTest::newRow("3 boxes") << 3 << '\0';
    QTest::newRow("4 boxes, designed") << 4 << 'A';
    QTest::newRow("5 boxes, designed") << 5 << 'C';
    QTest::newRow("6 boxes, designed") << 6 << 'B';
    QTest::newRow("7 boxes") << 7 << '\0';
    QTest::newRow("8 boxes") << 8 << '\0';
    QTest::newRow("9 boxes") << 9 << '\0';
    QTest::newRow("10 boxes") << 10 << '\0';
}

// A paper from a file: every page the designed frame and mark, its boxes ① … in one row on the
// boxes' designed line, each caption shown whole; 4 to 6 boxes on the designed page of their
// number, any other number evenly spaced and centred, no nearer the frame's ends than the designed
// six-box row (480 twips).
void TestLayout::answerPagesOfAnyBoxCount()
{
    QFETCH(int, boxes);
    QFETCH(char, layout);
    ExamWindow::Options options;
    options.paper = paperOfEveryBoxCount();
    ExamWindow w(options);
    // The built paper puts boxes + 1 in slot n, so this row's page is slot boxes - 1, with caption
    // 問<slot>.
    const int slot = boxes - 1;
    TabbedDialog *sheet = w.form->SSTab1;
    QCOMPARE(sheet->tabCaption(slot - 1), QStringLiteral("問%1").arg(slot));
    // Visiting the tab makes this the shown page, so the isVisible check below applies to it.
    w.clickTab(sheet, slot - 1);

    QWidget *page = sheet->page(slot - 1);
    QGroupBox *frame = w.form->frame(slot);
    PictureBox *mark = w.form->pctマル.item(slot);
    QCOMPARE(page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly),
             (QList<QWidget *>{frame, mark}));
    QCOMPARE(frame->objectName(), QStringLiteral("Frame%1").arg(slot));
    QCOMPARE(frame->title(), QStringLiteral("答え"));
    // Whatever the box count, the frame and mark take slot 1's designed places, and the frame uses
    // the window's font.
    QCOMPARE(rectIn(frame, sheet), pixels(QRect(1560, 1080, 6975, 855)));
    QCOMPARE(describe(frame->font()), gothic9);
    QCOMPARE(rectIn(mark, sheet), pixels(QRect(600, 1320, 495, 495)));
    QVERIFY(mark->isHidden());

    QCOMPARE(w.form->chkVarn(slot).count(), boxes);
    QCOMPARE(frame->findChildren<CheckBox *>().size(), boxes);
    int pitch = 0;
    for (int k = 1; k <= boxes; ++k) {
        CheckBox *box = w.form->chkVarn(slot).item(k);
        QCOMPARE(box->parentWidget(), frame);
        QCOMPARE(box->objectName(), QStringLiteral("chkVarn%1").arg(slot));
        // The Index property must equal the box's position k in the array.
        QCOMPARE(box->property("Index").toInt(), k);
        QCOMPARE(box->text(), circled[k - 1]);
        QCOMPARE(box->accessibleName(), circled[k - 1]);
        QCOMPARE(describe(box->font()), gothic9);
        QVERIFY(box->isVisible() && box->isEnabled());
        QCOMPARE(box->y(), 360 / 15);
        QCOMPARE(box->height(), 255 / 15);
        // Its caption has room beside the indicator, as the style draws it.
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const int room =
            box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
        const int caption = box->fontMetrics().horizontalAdvance(box->text());
        QVERIFY2(caption <= room, qPrintable(QStringLiteral("box %1's caption needs %2 px, has %3")
                                                 .arg(k)
                                                 .arg(caption)
                                                 .arg(room)));
        // For 4, 5 or 6 boxes, every box must match its designed cell exactly; other counts are
        // tested only for even spacing.
        if (layout != 0) {
            const Cell cell = boxLayouts.at(layout)[std::size_t(k - 1)];
            QCOMPARE(box->geometry(), pixels(QRect(cell.left, 360, cell.width, 255)));
        }
        if (k == 1)
            continue;
        CheckBox *before = w.form->chkVarn(slot).item(k - 1);
        // right() is the last pixel the earlier box covers, so this requires the boxes in index
        // order with no overlap.
        QVERIFY2(before->geometry().right() < box->x(), "boxes in order, with room between");
        if (layout != 0)
            continue;
        // The pitch is taken from the first pair, and every later pair must match it exactly. With
        // 10 boxes that means nine equal steps.
        if (k == 2)
            pitch = box->x() - before->x();
        QCOMPARE(box->x() - before->x(), pitch);
    }
    const QRect first = w.form->chkVarn(slot).item(1)->geometry();
    const QRect last = w.form->chkVarn(slot).item(boxes)->geometry();
    const int roomLeft = first.left();
    // last.right() + 1 is the first pixel after the last box. For row B, the frame is 465 px wide
    // and the last box ends at 392 + 41 = 433, leaving exactly the 32 px minimum.
    const int roomRight = frame->width() - (last.right() + 1);
    QVERIFY2(roomLeft >= 480 / 15 && roomRight >= 480 / 15,
             qPrintable(QStringLiteral("%1 px left, %2 px right").arg(roomLeft).arg(roomRight)));
    // Only undesigned rows must be centred, with margins within one pixel of each other.
    if (layout == 0)
        QVERIFY2(
            std::abs(roomLeft - roomRight) <= 1,
            qPrintable(QStringLiteral("%1 px left, %2 px right").arg(roomLeft).arg(roomRight)));
}

// The designed rows' boxes stand about 1520, 1260 and 1056 twips from one to the next for 4, 5 and
// 6 boxes: fewer boxes stand wider, more closer, the rows narrowing as the boxes grow in number.
void TestLayout::spacingNarrowsAsBoxesGrow()
{
    ExamWindow::Options options;
    options.paper = paperOfEveryBoxCount();
    ExamWindow w(options);
    // Starting from the largest double lets slot 1, with two boxes, pass whatever its pitch.
    double wider = std::numeric_limits<double>::max();
    for (int slot = 1; slot <= 9; ++slot) {
        ControlArray<CheckBox> &boxes = w.form->chkVarn(slot);
        const int count = boxes.count();
        // The mean step from the first box to the last. Row A gives (368 - 64) / 3 ≈ 101.3 px, the
        // 1520 twips named above.
        const double pitch =
            double(boxes.item(count)->x() - boxes.item(1)->x()) / double(count - 1);
        QVERIFY2(pitch < wider, qPrintable(QStringLiteral("%1 boxes every %2 px, %3 boxes every %4")
                                               .arg(count)
                                               .arg(pitch)
                                               .arg(count - 1)
                                               .arg(wider)));
        // Each slot's pitch must be strictly smaller than the one before, across all counts from 2
        // to 10.
        wider = pitch;
    }
}

void TestLayout::paperPages_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("twips");
    // clang-format off
    QTest::newRow("page 0") << 0 << "問題" << "Scriptlet1" << QSize(0, 0) << QRect(120, 720, 9495, 5415);
    QTest::newRow("page 1") << 1 << "図１" << "Picture1" << QSize(328, 340) << QRect(2040, 720, 4935, 5055);
    QTest::newRow("page 2") << 2 << "図２" << "Picture3" << QSize(464, 324) << QRect(1320, 960, 6975, 4815);
    QTest::newRow("page 3") << 3 << "図３" << "Picture5" << QSize(451, 342) << QRect(1440, 840, 6735, 5175);
    QTest::newRow("page 4") << 4 << "図４" << "Picture6" << QSize(465, 306) << QRect(1440, 1200, 6855, 4455);
    QTest::newRow("page 5") << 5 << "図５" << "Picture7" << QSize(596, 333) << QRect(360, 900, 8895, 5055);
    QTest::newRow("page 6") << 6 << "図６" << "Picture9" << QSize(466, 332) << QRect(1320, 960, 6975, 4935);
    QTest::newRow("page 7") << 7 << "図７" << "Picture10" << QSize(486, 328) << QRect(1200, 960, 7335, 4935);
    QTest::newRow("page 8") << 8 << "図８" << "Picture11" << QSize(612, 299) << QRect(240, 1200, 9255, 4455);
    QTest::newRow("page 9") << 9 << "図９" << "Picture12" << QSize(445, 340) << QRect(1440, 840, 6615, 5055);
    QTest::newRow("page 10") << 10 << "図１０" << "Picture13" << QSize(456, 315) << QRect(1320, 1080, 6855, 4695);
    QTest::newRow("page 11") << 11 << "写真１" << "Picture14" << QSize(455, 340) << QRect(1320, 840, 6855, 5175);
    QTest::newRow("page 12") << 12 << "図１１" << "Picture15" << QSize(479, 317) << QRect(1200, 1080, 7215, 4695);
    QTest::newRow("page 13") << 13 << "図１２" << "Picture16" << QSize(363, 343) << QRect(2040, 840, 5415, 5055);
    QTest::newRow("page 14") << 14 << "図１３" << "Picture17" << QSize(477, 343) << QRect(1200, 840, 7095, 5175);
    QTest::newRow("page 15") << 15 << "図１４" << "Picture19" << QSize(415, 334) << QRect(1680, 840, 6255, 5055);
    QTest::newRow("page 16") << 16 << "図１５" << "Picture20" << QSize(484, 341) << QRect(1200, 840, 7215, 5055);
    QTest::newRow("page 17") << 17 << "図１６" << "Picture21" << QSize(513, 337) << QRect(960, 840, 7695, 5055);
    QTest::newRow("page 18") << 18 << "図１７" << "Picture22" << QSize(461, 340) << QRect(1440, 840, 6855, 5055);
    QTest::newRow("page 19") << 19 << "図18,表5" << "Picture23" << QSize(634, 342) << QRect(120, 840, 9375, 5175);
    QTest::newRow("page 20") << 20 << "表６" << "Picture26" << QSize(615, 360) << QRect(240, 840, 9255, 5175);
    QTest::newRow("page 21") << 21 << "図１９" << "Picture24" << QSize(432, 320) << QRect(1560, 960, 6495, 4815);
    // clang-format on
}

void TestLayout::paperPages()
{
    QFETCH(int, page);
    QFETCH(QString, control);
    QFETCH(QSize, picture);
    QFETCH(QRect, twips);
    QVERIFY(wholePixels(twips));
    ExamWindow w;
    TabbedDialog *paper = w.form->stbVarn;
    QTEST(paper->tabCaption(page), "caption");
    auto *widget = paper->page(page)->findChild<QWidget *>(control, Qt::FindDirectChildrenOnly);
    QVERIFY2(widget, "the page's control");
    QCOMPARE(rectIn(widget, paper), pixels(twips));
    // Page 0 is checked for its control's place only.
    if (page == 0)
        return;
    // A figure shows at its natural size once its page is visited, and the box clips it.
    w.clickTab(paper, page);
    auto *box = qobject_cast<PictureBox *>(widget);
    QVERIFY(box && box->isVisible());
    QCOMPARE(box->pixmap().size(), picture);
    // A figure must not be scaled, so one larger than its box is clipped.
    QVERIFY(!box->hasScaledContents());
    // "Picture" has seven characters, so "Picture26" yields 26. The form's picture(26) must then
    // be this same widget. Control numbers do not follow page order, as pages 20 and 21 show.
    QCOMPARE(box, w.form->picture(control.mid(7).toInt()));
}

void TestLayout::passLineWindows_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QColor>("badgeColour");
    QTest::addColumn<int>("badgeLeft");
    QTest::addColumn<int>("badgeWidth");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<int>("remarkLeft");
    QTest::addColumn<int>("remarkWidth");
    // Only band 3's window centres on the exam window; the others centre on the screen.
    QTest::addColumn<bool>("centredOnOwner");
    // clang-format off
    QTest::newRow("frm合格ライン1") << 1 << " 合格率 ９９％" << QColor(255, 0, 0) << 4680 << 2535 << " あなたはカンニングの天才です・・・ 替え玉受験をして儲けましょう。" << 1680 << 8535 << false;
    QTest::newRow("frm合格ライン2") << 2 << " 合格率 ８０％" << QColor(255, 192, 128) << 4680 << 2535 << " 一流大学までもう少しです。 一生懸命お祈りしましょう。" << 2520 << 6855 << false;
    QTest::newRow("frm合格ライン3") << 3 << " 合格率 ５０％" << QColor(255, 255, 128) << 4680 << 2535 << " 三流大学でも危ないです。 合コン生活を目指して頑張りましょう。" << 1920 << 8055 << true;
    QTest::newRow("frm合格ライン4") << 4 << " 合格率 １０％" << QColor(128, 255, 128) << 4680 << 2535 << " 浪人生活にリーチです。 いい予備校を探しましょう。" << 2640 << 6495 << false;
    QTest::newRow("frm合格ライン5") << 5 << " 合格率 ０％" << QColor(128, 255, 255) << 4800 << 2175 << " 神頼みは通じません。 来年の進学はあきらめましょう。" << 2520 << 6735 << false;
    QTest::newRow("frm合格ライン6") << 6 << " 予測不能" << QColor(128, 128, 255) << 5040 << 1815 << " 受験料がもったいないです。 金属バットは捨てておきましょう。" << 2040 << 7695 << false;
    // clang-format on
}

void TestLayout::passLineWindows()
{
    QFETCH(int, band);
    QFETCH(int, badgeLeft);
    QFETCH(int, badgeWidth);
    QFETCH(int, remarkLeft);
    QFETCH(int, remarkWidth);
    QFETCH(bool, centredOnOwner);
    ExamWindow w;
    // Off the screen's centre, so that the two placements differ.
    w.form->move(w.form->screen()->availableGeometry().topLeft() + QPoint(17, 23));
    // The score at index band - 1 must open window band. Band 4, for example, sets "50".
    const QStringList scores{"100", "85", "70", "50", "20", "0"};
    w.form->lbl得点->setCaption(scores[band - 1]);
    w.press(w.form->cmd合格率);
    auto *window = qobject_cast<PassLineWindow *>(w.window(windowNames::passLine(band)));
    QVERIFY(window && window->isVisible());
    // Waiting until the window is exposed makes the pixel sampled below reflect a painted window.
    QVERIFY(QTest::qWaitForWindowExposed(window));

    QCOMPARE(window->windowTitle(), QStringLiteral("合格ライン"));
    // The pass-line window is 792 by 573 px, taller than the exam window's client area.
    QCOMPARE(window->size(), pixels(11880, 8595));
    QCOMPARE(window->grab().toImage().pixelColor(3, 3), passLinePink);
    const QPoint centre = centredOnOwner ? w.form->frameGeometry().center()
                                         : window->screen()->availableGeometry().center();
    QVERIFY2(centredOn(window, centre), "placed as the window's design says");

    QTEST(window->Label1->text(), "badge");
    // The badge sits 8 px from the top and is 25 px tall. Its left edge and width vary by band,
    // for example 312 px and 169 px for bands 1 to 4.
    QCOMPARE(window->Label1->geometry(), pixels(QRect(badgeLeft, 120, badgeWidth, 375)));
    QCOMPARE(describe(window->Label1->font()), QStringLiteral("ＭＳ ゴシック 15.75 bold"));
    // The badge's colour is checked as drawn, whereas the remark's fill is checked through its
    // palette.
    QTEST(drawnBackground(window->Label1), "badgeColour");

    QTEST(window->Label2->text(), "remark");
    QCOMPARE(window->Label2->geometry(), pixels(QRect(remarkLeft, 720, remarkWidth, 255)));
    QCOMPARE(describe(window->Label2->font()), QStringLiteral("ＭＳ ゴシック 12 bold"));
    QVERIFY(window->Label2->autoFillBackground());
    QCOMPARE(window->Label2->palette().color(QPalette::Window), passLinePink);
    for (QLabel *label :
         {static_cast<QLabel *>(window->Label1), static_cast<QLabel *>(window->Label2)}) {
        QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), int(Qt::AlignLeft));
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        QCOMPARE(label->frameShape(), QFrame::NoFrame);
    }

    // The text box starts 80 px down, below the badge and the remark.
    QCOMPARE(window->RichTextBox1->geometry(), pixels(QRect(0, 1200, 11895, 7455)));
    QCOMPARE(describe(window->RichTextBox1->font()), gothic9);
    // The text box, not a label, must hold the focus; both labels refuse focus.
    QCOMPARE(window->focusWidget(), window->RichTextBox1);
}

void TestLayout::helpWindow()
{
    ExamWindow w;
    // Off the screen's centre, so a help window placed on its owner would fail the screen-centre
    // check.
    w.form->move(w.form->screen()->availableGeometry().topLeft() + QPoint(17, 23));
    w.form->mnuAbout->trigger();
    auto *help = qobject_cast<HelpWindow *>(w.window(windowNames::help));
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->windowTitle(), QStringLiteral("バージョン情報"));
    QCOMPARE(help->size(), pixels(11880, 8595));
    QCOMPARE(describe(help->font()), gothic9);
    // The help window's palette background must be plain white.
    QCOMPARE(help->palette().color(QPalette::Window), QColor(Qt::white));
    // The help text box starts at the window's origin, with no labels above it.
    QCOMPARE(help->RichTextBox1->geometry(), pixels(QRect(0, 0, 11895, 8655)));
    QCOMPARE(describe(help->RichTextBox1->font()), gothic9);
    QVERIFY2(centredOn(help, help->screen()->availableGeometry().center()),
             "centred on the screen");
}

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestLayout)
#include "test_layout.moc"
