// The exam window's layout: every member with its caption, geometry, font and colour.
#include "AnswerSheet.h"
#include "FrmVarn.h"
#include "Look.h"
#include "Twips.h"

#include <QImageReader>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <functional>
#include <future>

namespace varn {

namespace {

const QColor readoutBackground(255, 128, 255);

// On a denser screen the background is its 2x version, decoded instead of the 1x one. Both are
// 256-colour pictures and are kept as such, a quarter of the memory of 32-bit colour: Qt's
// reader hands the GIF over in 32-bit colour, and a GIF's colours always fit a palette exactly.
// A 2x picture scaled smoothly for a ratio between 1 and 2 has more colours and stays as it is.
QImage backgroundPicture(qreal ratio)
{
    QImage sharp = highDensityPicture(QStringLiteral(":/background@2x.png"), ratio);
    if (!sharp.isNull())
        return sharp;
    return QImage(QStringLiteral(":/background.gif"))
        .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
}

// The client area: the background picture once at the top-left, button face elsewhere. The
// picture is decoded on another thread while the window is being built, and the question text
// is laid out only once the window has first been painted, so that the window shows promptly.
// The picture is kept as decoded (a 256-colour palette image takes a quarter of the memory of
// a 32-bit one) and only the part a paint exposes is turned into screen colours.
class ClientArea : public QWidget {
public:
    ClientArea(QWidget *parent, std::function<void()> afterFirstPaint)
        : QWidget(parent), m_ratio(devicePixelRatioF()),
          m_decoding(std::async(std::launch::async,
                                [ratio = m_ratio] { return backgroundPicture(ratio); })),
          m_afterFirstPaint(std::move(afterFirstPaint))
    {
        fillBackground(this, palette().color(QPalette::Button));
    }
    ~ClientArea() override
    {
        if (m_decoding.valid())
            m_decoding.wait();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (m_decoding.valid())
            m_background = m_decoding.get();
        // The window moved to a screen of another density.
        if (!qFuzzyCompare(devicePixelRatioF(), m_ratio)) {
            m_ratio = devicePixelRatioF();
            m_background = backgroundPicture(m_ratio);
        }
        const qreal ratio = m_background.devicePixelRatio();
        const QRect exposed =
            event->rect() & QRect(QPoint(0, 0), m_background.deviceIndependentSize().toSize());
        if (!exposed.isEmpty()) {
            // Drawn straight from the decoded picture: a copy of the exposed part would cost a
            // fresh buffer on every paint.
            QPainter painter(this);
            painter.drawImage(
                QRectF(exposed), m_background,
                QRectF(QPointF(exposed.topLeft()) * ratio, QSizeF(exposed.size()) * ratio));
        }
        if (m_afterFirstPaint) {
            QTimer::singleShot(0, this, std::exchange(m_afterFirstPaint, {}));
        }
    }

private:
    qreal m_ratio;
    std::future<QImage> m_decoding;
    QImage m_background;
    std::function<void()> m_afterFirstPaint;
};

CommandButton *makeButton(QWidget *parent, const QString &name, const QString &caption,
                          const QRect &rect)
{
    auto *button = new CommandButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    button->setFont(designFont(gothic, 9, true));
    return button;
}

// Box layouts: Left / Width of each box within its frame.
struct BoxCell {
    int left;
    int width;
};
using BoxLayout = std::array<BoxCell, 6>;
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

// The fonts of the answer sheet: the window's gothic 9 pt, the proportional gothic 9 pt, and
// the gothic at 8.25 pt.
enum class SheetFont { W, P, S };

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

struct SheetPage {
    const char *caption;
    int frameLeft;
    int markLeft;
    const BoxLayout *boxes;
    SheetFont frameFont;
    SheetFont boxFont;
    int smallBox; // the one box in gothic 8.25 pt, or 0
};

constexpr SheetFont W = SheetFont::W;
constexpr SheetFont P = SheetFont::P;
constexpr SheetFont S = SheetFont::S;

// clang-format off
const std::array<SheetPage, FrmVarn::slotCount> sheetPages{{
    {"1-問1", 1560, 600, &layoutA, W, W, 0},
    {"1-問2", 1560, 600, &layoutA, W, W, 0},
    {"1-問3", 1560, 600, &layoutA, W, W, 0},
    {"1-問4", 1560, 600, &layoutA, W, W, 0},
    {"1-問5", 1560, 600, &layoutB, W, W, 0},
    {"1-問6", 1440, 600, &layoutA, W, W, 0},
    {"1-問7", 1440, 600, &layoutA, W, W, 0},
    {"2-問1", 1440, 600, &layoutA, W, W, 0},
    {"2-問2", 1320, 480, &layoutC, P, W, 0},
    {"2-問3", 1560, 600, &layoutA, W, W, 0},
    {"2-問4", 1560, 600, &layoutA, W, W, 0},
    {"2-問5", 1560, 600, &layoutA, W, W, 0},
    {"2-問6", 1440, 600, &layoutA, W, W, 0},
    {"2-問7", 1440, 600, &layoutA, W, W, 0},
    {"3-問1-15", 1560, 720, &layoutB, S, W, 0},
    {"3-問1-16", 1560, 720, &layoutB, W, W, 0},
    {"3-問2", 1560, 720, &layoutC, W, W, 0},
    {"3-問3", 1680, 720, &layoutA, W, W, 0},
    {"3-問4", 1680, 720, &layoutA, W, W, 0},
    {"3-問5", 1560, 600, &layoutB, W, W, 0},
    {"3-問6", 1560, 600, &layoutA, W, W, 2},
    {"4-問1-22", 1680, 600, &layoutB, W, W, 0},
    {"4-問1-23", 1680, 600, &layoutD, W, W, 0},
    {"4-問2", 1680, 600, &layoutA, W, W, 0},
    {"4-問3", 1440, 600, &layoutE, P, P, 0},
    {"4-問4", 1560, 600, &layoutF, P, P, 0},
    {"4-問5", 1680, 720, &layoutG, P, P, 0},
    {"4-問6", 1680, 720, &layoutG, P, P, 0},
    {"5-問1", 1560, 600, &layoutA, P, P, 0},
    {"5-問2-30", 1440, 600, &layoutB, P, P, 0},
    {"5-問2-31", 1560, 720, &layoutB, P, P, 0},
    {"5-問3", 1680, 720, &layoutB, P, P, 0},
    {"5-問4", 1680, 720, &layoutA, P, P, 0},
    {"5-問5", 1680, 720, &layoutB, P, P, 0},
    {"5-問6", 1440, 600, &layoutH, P, P, 0},
    {"5-問7", 1560, 600, &layoutH, P, P, 0},
}};
// clang-format on

const std::array<QString, 6> circledDigits{QStringLiteral("①"), QStringLiteral("②"),
                                           QStringLiteral("③"), QStringLiteral("④"),
                                           QStringLiteral("⑤"), QStringLiteral("⑥")};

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

} // namespace

QString sheetTabCaption(int slot)
{
    if (slot < 1 || slot > FrmVarn::slotCount)
        return {};
    return QString::fromUtf8(sheetPages[static_cast<std::size_t>(slot - 1)].caption);
}

QString boxCaption(int index)
{
    if (index < 1 || index > static_cast<int>(circledDigits.size()))
        return {};
    return circledDigits[static_cast<std::size_t>(index - 1)];
}

void FrmVarn::buildLeftColumn(QWidget *client)
{
    cmdスタート = makeButton(client, QStringLiteral("cmdスタート"), QStringLiteral("スタート"),
                             twipsRect(480, 1080, 1335, 495));
    Label1 = makeLabel(client, QStringLiteral("Label1"), QStringLiteral("あと　　　分"),
                       twipsRect(360, 1920, 1575, 375), 12, Qt::AlignRight, readoutBackground);
    lbl秒 = makeLabel(client, QStringLiteral("lbl秒"), QString(), twipsRect(960, 1920, 735, 375),
                      14.25, Qt::AlignHCenter, readoutBackground);
    cmd得点 = makeButton(client, QStringLiteral("cmd得点"), QStringLiteral("得　点"),
                         twipsRect(480, 3360, 1335, 495));
    Label4 = makeLabel(client, QStringLiteral("Label4"), QStringLiteral("（平均 55,91 点）"),
                       twipsRect(240, 4080, 1815, 255), 9, Qt::AlignLeft);
    Label2 = makeLabel(client, QStringLiteral("Label2"), QStringLiteral("点"),
                       twipsRect(480, 4560, 1335, 375), 14.25, Qt::AlignRight, readoutBackground);
    lbl得点 = makeLabel(client, QStringLiteral("lbl得点"), QString(),
                        twipsRect(840, 4560, 540, 285), 14.25, Qt::AlignLeft, readoutBackground);
    lbl得点->setAutoSize(true);
    // Told with the bare number a screen reader reads, since the unit beside it is another label.
    lbl得点->setAccessibleDescription(QStringLiteral("得点"));
    // What the read-outs show is told as it changes, wherever the focus is. The clock is the
    // window's status, heard again on demand; the total is heard again on Score.
    lbl秒->setReadOut(QStringLiteral("あと %1 分"));
    lbl秒->setWindowStatus(true);
    lbl得点->setReadOut(QStringLiteral("得点 %1 点"), cmd得点);
    cmd合格率 = makeButton(client, QStringLiteral("cmd合格率"), QStringLiteral("合格率"),
                           twipsRect(480, 6000, 1335, 495));
    // The read-outs stand above the labels they cover.
    lbl秒->raise();
    lbl得点->raise();
}

void FrmVarn::buildAnswerSheet(QWidget *client)
{
    QStringList captions;
    for (const SheetPage &page : sheetPages)
        captions << QString::fromUtf8(page.caption);
    SSTab1 = new TabbedDialog(captions, 12, client);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setFont(sheetFont(W));
    SSTab1->setGeometry(twipsRect(2160, 6240, 9735, 2175));

    // Decoded once, by the first box, for the screen the window opens on; the 36 boxes share it.
    const auto mark = std::make_shared<ScreenPicture>([](qreal ratio) {
        const QImage sharp = highDensityPicture(QStringLiteral(":/mark@2x.png"), ratio);
        return sharp.isNull() ? markPicture() : QPixmap::fromImage(sharp);
    });
    m_chkVarn.reserve(slotCount);
    for (int n = 1; n <= slotCount; ++n) {
        const SheetPage &page = sheetPages[static_cast<std::size_t>(n - 1)];
        m_chkVarn.emplace_back(QStringLiteral("chkVarn%1").arg(n));

        auto *markBox = new PictureBox(SSTab1->page(n - 1));
        markBox->setObjectName(QStringLiteral("pctマル"));
        markBox->setProperty("Index", n);
        markBox->setPicture(mark);
        markBox->setAccessibleName(QStringLiteral("解答番号 %1 正解").arg(n));
        SSTab1->place(n - 1, markBox, QRect(page.markLeft, 1320, 495, 495));
        markBox->hide();
        SSTab1->describeTabByIndicator(n - 1, markBox, QStringLiteral("正解"));
        pctマル.add(n, markBox);
    }
    // A page's frame and boxes are made when the page is first shown or first read; the window
    // opens with the first page's alone.
    SSTab1->setPageBuilder([this](int index) { buildSheetPage(index + 1); });
    buildSheetPage(1);
}

void FrmVarn::buildSheetPage(int n)
{
    const auto at = static_cast<std::size_t>(n - 1);
    if (m_frames[at])
        return;
    const SheetPage &page = sheetPages[at];
    const AnswerSlot &slot = ExamPaper::instance().slot(n);

    // Fonts are set only where they differ from what a control inherits: the window's gothic
    // 9 pt through the tab control, or its frame's.
    auto *frame = new QGroupBox(QStringLiteral("答え"), SSTab1->page(n - 1));
    frame->setObjectName(QStringLiteral("Frame%1").arg(n));
    if (page.frameFont != W)
        frame->setFont(sheetFont(page.frameFont));
    SSTab1->place(n - 1, frame, QRect(page.frameLeft, 1080, 6975, 855));
    frame->stackUnder(pctマル.item(n)); // the frame comes first on its page, as it always did
    m_frames[at] = frame;

    for (int k = 1; k <= slot.boxCount; ++k) {
        const BoxCell cell = (*page.boxes)[static_cast<std::size_t>(k - 1)];
        auto *box = new CheckBox(circledDigits[static_cast<std::size_t>(k - 1)], frame);
        box->setObjectName(QStringLiteral("chkVarn%1").arg(n));
        box->setProperty("Index", k);
        box->setGeometry(twipsRect(cell.left, 360, cell.width, 255));
        const SheetFont font = k == page.smallBox ? S : page.boxFont;
        if (font != page.frameFont)
            box->setFont(sheetFont(font));
        box->setAccessibleName(circledDigits[static_cast<std::size_t>(k - 1)]);
        box->setAccessibleDescription(QStringLiteral("解答番号 %1").arg(n));
        m_chkVarn[at].add(k, box);
    }
    frame->show();
}

void FrmVarn::buildMenus()
{
    mnuGame = menuBar()->addMenu(QStringLiteral("ゲーム(&G)"));
    mnuGame->setObjectName(QStringLiteral("mnuGame"));
    // Open only once an attempt has been marked: Score enables it, Start disables it.
    mnuReview = mnuGame->addAction(QStringLiteral("解答・解説(&K)"));
    mnuReview->setObjectName(QStringLiteral("mnuReview"));
    mnuReview->setEnabled(false);
    mnuGame->addSeparator();
    mnuExit = mnuGame->addAction(QStringLiteral("終了(&Q)"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    mnuHelp = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuAbout = mnuHelp->addAction(QStringLiteral("バージョン情報(&A)"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
}

QWidget *createClientArea(QWidget *parent, std::function<void()> afterFirstPaint)
{
    return new ClientArea(parent, std::move(afterFirstPaint));
}

} // namespace varn
