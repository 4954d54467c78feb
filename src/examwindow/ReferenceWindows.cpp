/*
 * Builds the windows that open beside the exam window: one pass-line window for each designed
 * score band, one for a paper's own bands, and the help window. Each is a plain widget of the same
 * twips size with a filled background, a rich text box and, for pass lines, a badge and a remark
 * label. The designed window takes its badge, colours and places from a table indexed by band,
 * while the paper's window takes its title and message from the paper's pass lines and lists every
 * band with its scores. passLineFor chooses which of a paper's bands a score reaches.
 */
#include "ReferenceWindows.h"

#include "Look.h"
#include "ScoreBand.h"
#include "Twips.h"

namespace varn {

namespace {

// Shared by every pass-line window, as its background and its remark label's; the paper window
// also uses it as the badge colour when it has no band.
const QColor passLineBackground(255, 128, 128);

// One designed band's look: the badge's text, colour and horizontal place, the remark's text and
// place (twips), and whether the window centres on the exam window.
struct PassLineLook {
    const char *badge;
    QColor badgeBackground;
    int badgeLeft, badgeWidth;
    const char *remark;
    int remarkLeft, remarkWidth;
    bool centreOnExamWindow;
};

// clang-format off
const std::array<PassLineLook, std::tuple_size_v<decltype(scoreBands)>> passLineLooks{{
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

PassLineWindow::PassLineWindow(int band, const QWidget *examWindow)
{
    // band counts from 1, so band 1 takes passLineLooks[0]; a band outside the table makes at()
    // throw std::out_of_range.
    const PassLineLook &look = passLineLooks.at(static_cast<std::size_t>(band - 1));
    setWindowTitle(QStringLiteral("合格ライン"));
    resize(twipsSize(11880, 8595));
    fillBackground(this, passLineBackground);

    RichTextBox1 = new RichTextBox(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setFont(designFont(gothic, 9));
    RichTextBox1->setGeometry(twipsRect(0, 1200, 11895, 7455));
    RichTextBox1->loadStoredDocument(passLineDocument);

    Label1 = makeLabel(this, QStringLiteral("Label1"), QString::fromUtf8(look.badge),
                       twipsRect(look.badgeLeft, 120, look.badgeWidth, 375), 15.75, Qt::AlignLeft,
                       look.badgeBackground);
    Label2 = makeLabel(this, QStringLiteral("Label2"), QString::fromUtf8(look.remark),
                       twipsRect(look.remarkLeft, 720, look.remarkWidth, 255), 12, Qt::AlignLeft,
                       passLineBackground);
    // The badge names the text and the remark describes it, so that both are heard as the window
    // opens with the focus on the text.
    Label1->setBuddy(RichTextBox1);
    // Trimmed because every remark text begins with a space that only pads the label.
    RichTextBox1->setAccessibleDescription(Label2->text().trimmed());
    RichTextBox1->setFocus(Qt::OtherFocusReason);

    // Only a look with the flag, and only when an exam window is given, centres on it; otherwise
    // centreOn gets an empty rectangle.
    centreOn(this, look.centreOnExamWindow && examWindow ? examWindow->geometry() : QRect());
}

// Bands are expected highest first, so the first reached is the highest: with lowest scores 80, 50
// and 0, a score of 65 fails 80, reaches 50 and gives index 1. A score below every lowest, or an
// empty list, gives nullopt.
std::optional<std::size_t> passLineFor(const std::vector<Paper::PassLine> &bands, int score)
{
    for (std::size_t at = 0; at < bands.size(); ++at)
        if (score >= bands[at].lowest)
            return at;
    return std::nullopt;
}

PaperPassLineWindow::PaperPassLineWindow(const Paper &paper, std::size_t band, int score,
                                         const QWidget *examWindow)
{
    const std::vector<Paper::PassLine> &bands = paper.passLines;
    // Read with at() below, one range per band; fewer ranges than bands would throw.
    const std::vector<ScoreRange> ranges = paper.scoreRanges();
    setWindowTitle(QStringLiteral("合格ライン"));
    resize(twipsSize(11880, 8595));
    fillBackground(this, passLineBackground);

    // The designed badges' colours, from the highest band down, the lowest band's last.
    const auto colour = [&](std::size_t at) {
        const std::size_t designed = passLineLooks.size();
        // Spreads the paper's bands over the designed colours, first to first and last to last:
        // with three bands and six looks, indices 0, 1 and 2 take looks 0, 2 and 5. A single band
        // takes look 0.
        const std::size_t look = bands.size() <= 1 ? 0 : at * (designed - 1) / (bands.size() - 1);
        return passLineLooks[look].badgeBackground;
    };
    // Opened without a band (a paper with none), it stands empty rather than failing.
    const Paper::PassLine reached = band < bands.size() ? bands[band] : Paper::PassLine();
    Label1 = makeLabel(this, QStringLiteral("Label1"), QLatin1Char(' ') + reached.title,
                       twipsRect(240, 120, 11400, 375), 15.75, Qt::AlignHCenter,
                       band < bands.size() ? colour(band) : passLineBackground);
    Label2 = makeLabel(this, QStringLiteral("Label2"), QLatin1Char(' ') + reached.message,
                       twipsRect(240, 720, 11400, 255), 12, Qt::AlignHCenter, passLineBackground);

    // Every band with its scores, so that the student sees how far the next one is.
    QString rows;
    for (std::size_t at = 0; at < bands.size(); ++at) {
        const auto [low, high] = ranges.at(at);
        const QString range =
            low == high ? QString::number(high) : QStringLiteral("%1〜%2").arg(low).arg(high);
        const QString cell =
            at == band ? QStringLiteral("<td><b>%1</b></td>") : QStringLiteral("<td>%1</td>");
        rows += QStringLiteral("<tr>%1%2</tr>")
                    .arg(cell.arg(range + QStringLiteral(" 点")),
                         cell.arg(bands[at].title.toHtmlEscaped()));
    }
    RichTextBox1 = new RichTextBox(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setFont(designFont(gothic, 9));
    RichTextBox1->setGeometry(twipsRect(0, 1200, 11895, 7455));
    RichTextBox1->setHtml(QStringLiteral("<p>得点 %1／%2 点</p><table cellpadding=\"4\">%3</table>")
                              .arg(score)
                              .arg(paper.fullScore())
                              .arg(rows));
    Label1->setBuddy(RichTextBox1);
    RichTextBox1->setAccessibleDescription(reached.message);
    RichTextBox1->setFocus(Qt::OtherFocusReason);

    // Unlike the designed windows, this one always centres on the exam window when one is given.
    centreOn(this, examWindow ? examWindow->geometry() : QRect());
}

HelpWindow::HelpWindow()
{
    setWindowTitle(QStringLiteral("バージョン情報"));
    setFont(designFont(gothic, 9));
    resize(twipsSize(11880, 8595));
    fillBackground(this, Qt::white);

    RichTextBox1 = new RichTextBox(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setFont(designFont(gothic, 9));
    RichTextBox1->setGeometry(twipsRect(0, 0, 11895, 8655));
    RichTextBox1->loadStoredDocument(readmeDocument);

    centreOn(this);
}

} // namespace varn
