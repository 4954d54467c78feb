/*
 * Builds the windows that open beside the exam window and binds each to a name in the window
 * registry. RichTextBox is a read-only text view that loads a stored RTF document through
 * RtfReader and scrolls it back to the top. PassLineWindow takes its badge text, colour, label
 * geometry and placement from the passLineLooks row for its band. HelpWindow shows the readme.
 * registerProgramWindows maps each window name to a lambda that constructs the window when the
 * registry calls it. Both window constructors load their document while they run, so an unreadable
 * resource escapes from construction as a RuntimeError.
 */
#include "ReferenceWindows.h"

#include "RtfReader.h"

#include "windows/FrmVarn.h"
#include "windows/RuntimeError.h"
#include "windows/Twips.h"
#include "windows/WindowRegistry.h"

#include <QFile>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>

namespace varn {

namespace {

const QString gothic = QStringLiteral("ＭＳ ゴシック");
const QColor passLineBackground(255, 128, 128);

// Builds the fixed family at a fractional point size, with bold as the only weight choice. Callers
// pass 9 for body text, and 15.75 and 12 for the badge and the remark.
QFont gothicFont(double points, bool bold)
{
    QFont font(gothic);
    font.setPointSizeF(points);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

// A widget paints its palette's Window colour only when autoFillBackground is on, so both steps
// are needed. Setting the colour alone would leave the parent's background showing through.
void fillBackground(QWidget *widget, const QColor &colour)
{
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
}

// Centres a new window's client area on a rectangle.
void centreOn(QWidget *window, const QRect &area)
{
    window->move(area.center() - window->rect().center());
}

// Returns the available area of the widget's screen, or an invalid QRect when the widget has no
// screen. Callers test isValid and leave the position alone in that case.
QRect screenArea(const QWidget *window)
{
    const QScreen *screen = window->screen();
    return screen ? screen->availableGeometry() : QRect();
}

// One pass-line window's look: badge text and colour, and the left edge and width of the badge and
// remark in the units twipsRect takes. Band n uses row n-1. centreOnExamWindow centres the window
// over the exam window instead of the screen.
struct PassLineLook {
    const char *badge;
    QColor badgeBackground;
    int badgeLeft, badgeWidth;
    const char *remark;
    int remarkLeft, remarkWidth;
    bool centreOnExamWindow;
};

// clang-format off
const std::array<PassLineLook, 6> passLineLooks{{
    {" 合格率 ９９％", QColor(255, 0, 0), 4680, 2535,
     " あなたはカンニングの天才です・・・ 替え玉受験をして儲けましょう。", 1680, 8535, false},
    {" 合格率 ８０％", QColor(255, 192, 128), 4680, 2535,
     " 一流大学までもう少しです。 一生懸命お祈りしましょう。", 2520, 6855, false},
    {" 合格率 ５０％", QColor(255, 255, 128), 4680, 2535,
     " 三流大学でも危ないです。 合コン生活を目指して頑張りましょう。", 1920, 8055, true},
    {" 合格率 １０％", QColor(128, 255, 128), 4680, 2535,
     " 浪人生活にリーチです。 いい予備校を探しましょう。", 2640, 6495, false},
    {" 合格率 ０％", QColor(128, 255, 255), 4800, 2175,
     " 神頼みは通じません。 来年の進学はあきらめましょう。", 2520, 6735, false},
    {" 予測不能", QColor(128, 128, 255), 5040, 1815,
     " 受験料がもったいないです。 金属バットは捨てておきましょう。", 2040, 7695, false},
}};
// clang-format on

} // namespace

// The view is read-only, keeps no undo history and never wraps, so document lines keep their
// width. The horizontal bar appears only for an over-wide line, while the vertical bar is always
// shown.
RichTextBox::RichTextBox(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setLineWrapMode(QTextEdit::NoWrap);
    setFont(gothicFont(9, false));
}

void RichTextBox::loadStoredDocument(const QString &resourcePath)
{
    QFile file(resourcePath);
    // A resource that cannot be opened becomes a RuntimeError carrying the path, and it propagates
    // out of the window constructor that called this.
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(RuntimeError::CannotLoad,
                           QStringLiteral("'%1' を読み込めません。").arg(resourcePath));
    RtfReader::load(file.readAll(), *document(), logicalDpiY());
    // Moving the cursor and the scroll bar to the start makes a reloaded document show from its
    // first line even if the box had been scrolled.
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(0);
}

PassLineWindow::PassLineWindow(int band, QWidget *parent) : QWidget(parent), m_band(band)
{
    // band is 1-based, and at() throws std::out_of_range for a band outside 1..6 instead of
    // reading past the table. Example: band 3 reads row 2, the only row that centres on the exam
    // window.
    const PassLineLook &look = passLineLooks.at(static_cast<std::size_t>(band - 1));
    setWindowTitle(QStringLiteral("合格ライン"));
    resize(twipsSize(11880, 8595));
    fillBackground(this, passLineBackground);

    RichTextBox1 = new RichTextBox(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    // The document box fills the window below the badge and remark labels.
    RichTextBox1->setGeometry(twipsRect(0, 1200, 11895, 7455));
    RichTextBox1->loadStoredDocument(passLineDocument);

    // One-line opaque labels that take no focus.
    auto makeLabel = [this](const char *name, const char *caption, const QRect &rect, double points,
                            const QColor &background) {
        auto *label = new Label(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setCaption(QString::fromUtf8(caption));
        label->setGeometry(rect);
        label->setFont(gothicFont(points, true));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFocusPolicy(Qt::NoFocus);
        // The badge uses its row's colour, and the remark uses the window's own background.
        fillBackground(label, background);
        return label;
    };
    // Badge left edges differ by row: 4680 for bands 1 to 4, 4800 for band 5, 5040 for band 6,
    // each with its own width.
    Label1 = makeLabel("Label1", look.badge, twipsRect(look.badgeLeft, 120, look.badgeWidth, 375),
                       15.75, look.badgeBackground);
    Label2 =
        makeLabel("Label2", look.remark, twipsRect(look.remarkLeft, 720, look.remarkWidth, 255), 12,
                  passLineBackground);
    // Focus starts on the document, so the arrow and page keys scroll it as soon as the window
    // opens.
    RichTextBox1->setFocus(Qt::OtherFocusReason);

    QRect area = screenArea(this);
    if (look.centreOnExamWindow) {
        // Uses the exam window's geometry only when find returns it. Otherwise the screen area
        // from the line above stays in place.
        if (const QWidget *exam = WindowRegistry::instance().find(QStringLiteral("frmVarn")))
            area = exam->geometry();
    }
    // With no screen and no exam window the area is invalid, and the window stays where it was
    // created.
    if (area.isValid())
        centreOn(this, area);
}

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("バージョン情報"));
    setFont(gothicFont(9, false));
    resize(twipsSize(11880, 8595));
    fillBackground(this, Qt::white);

    RichTextBox1 = new RichTextBox(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setGeometry(twipsRect(0, 0, 11895, 8655));
    RichTextBox1->loadStoredDocument(readmeDocument);

    // Same size as a pass-line window, on white, with the readme filling it from the top edge. It
    // is centred on the screen whenever that area is known.
    if (const QRect area = screenArea(this); area.isValid())
        centreOn(this, area);
}

void registerProgramWindows()
{
    WindowRegistry &registry = WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmVarn"), [] { return new FrmVarn; });
    // Each lambda captures band by value, so the factory for frm合格ライン3 always builds band 3. These
    // names match the ones the pass-rate and menu handlers show and unload.
    for (int band = 1; band <= 6; ++band) {
        registry.registerWindow(QStringLiteral("frm合格ライン%1").arg(band),
                                [band] { return new PassLineWindow(band); });
    }
    registry.registerWindow(QStringLiteral("frmヘルプ"), [] { return new HelpWindow; });
}

} // namespace varn
