#include "PaperWarnings.h"

#include <QList>
#include <QRegularExpression>
#include <QString>

#include <cmath>

namespace varn {

namespace {

enum class LineKind { Blank, Text, Other };

struct Line {
    LineKind kind = LineKind::Blank;
    bool hardBreak = false;
};

// Leading spaces, a tab counting to the next multiple of four, as Markdown counts indentation.
int indentOf(const QString &line, qsizetype *end)
{
    int columns = 0;
    qsizetype i = 0;
    for (; i < line.size(); ++i) {
        if (line[i] == u' ')
            ++columns;
        else if (line[i] == u'\t')
            columns += 4 - columns % 4;
        else
            break;
    }
    *end = i;
    return columns;
}

// What starts a block of its own, so that the line is not run into the one before it.
bool startsABlock(const QString &text)
{
    static const QRegularExpression block(QStringLiteral(
        R"(^(?:#{1,6}(?:[ \t]|$)|>|[-*+](?:[ \t]|$)|\d{1,9}[.)](?:[ \t]|$)|<|\[[^\]]+\]:))"));
    // A thematic break, or the underline of a heading ("---", "***", "===").
    static const QRegularExpression rule(
        QStringLiteral(R"(^(?:(?:-[ \t]*){3,}|(?:\*[ \t]*){3,}|(?:_[ \t]*){3,}|=+[ \t]*)$)"));
    return block.match(text).hasMatch() || rule.match(text).hasMatch() ||
           text.contains(QLatin1Char('|'));
}

} // namespace

std::vector<LineRun> linesRunTogether(const QByteArray &markdown)
{
    const QStringList texts = QString::fromUtf8(markdown).split(QLatin1Char('\n'));
    QList<Line> lines;
    QString fence; // the open code fence's marker, empty when none is open
    for (QString text : texts) {
        if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        Line line;
        qsizetype start = 0;
        const int indent = indentOf(text, &start);
        const QString rest = text.mid(start);
        if (!fence.isEmpty()) {
            if (indent < 4 && rest.startsWith(fence) &&
                rest.mid(fence.size()).trimmed().remove(fence.front()).isEmpty())
                fence.clear();
            line.kind = LineKind::Other;
        } else if (rest.isEmpty()) {
            line.kind = LineKind::Blank;
        } else if (indent >= 4) {
            // Code after a break; the continuation of a paragraph after text.
            const bool afterText = !lines.isEmpty() && lines.back().kind == LineKind::Text;
            line.kind = afterText ? LineKind::Text : LineKind::Other;
        } else if (rest.startsWith(QStringLiteral("```")) ||
                   rest.startsWith(QStringLiteral("~~~"))) {
            qsizetype length = 0;
            while (length < rest.size() && rest[length] == rest.front())
                ++length;
            fence = rest.left(length);
            line.kind = LineKind::Other;
        } else {
            line.kind = startsABlock(rest) ? LineKind::Other : LineKind::Text;
        }
        line.hardBreak = text.endsWith(QStringLiteral("  ")) || text.endsWith(QLatin1Char('\\'));
        lines << line;
    }

    std::vector<LineRun> runs;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const bool joined = lines[i].kind == LineKind::Text && !lines[i].hardBreak &&
                            lines[i + 1].kind == LineKind::Text;
        if (!joined)
            continue;
        const int number = static_cast<int>(i) + 1;
        if (!runs.empty() && runs.back().last == number)
            runs.back().last = number + 1;
        else
            runs.push_back({number, number + 1});
    }
    return runs;
}

QSize figureArea(int figureCount)
{
    // The page's twips, as the exam window places it: 9495 wide and 5415 high below two rows of
    // tabs, 295 twips a row; 15 twips a pixel.
    constexpr int tabsPerRow = 11;
    constexpr int designedRows = 2;
    constexpr int tabHeight = 295;
    const auto pixels = [](int twips) { return static_cast<int>(std::lround(twips / 15.0)); };
    const int rows = (figureCount + 1 + tabsPerRow - 1) / tabsPerRow;
    return {pixels(9495), pixels(5415 - (rows - designedRows) * tabHeight)};
}

QSize shownSize(QSize picture, QSize area)
{
    if (picture.width() <= area.width() && picture.height() <= area.height())
        return picture;
    return picture.scaled(area, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

} // namespace varn
