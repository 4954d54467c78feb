#include "RtfReader.h"

#include "Cp932Text.h"
#include "RtfTokenizer.h"

#include <QHash>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <vector>

namespace varn {

namespace {

// Deeper groups than this are dropped whole; the stack stays small whatever the input.
constexpr std::size_t maxDepth = 256;
// Word processors stop at 1638 pt; anything beyond is a damaged document.
constexpr int maxHalfPoints = 3276;
constexpr int defaultHalfPoints = 24;
constexpr int defaultTabTwips = 720;
constexpr int maxTabTwips = 31680; // 22 inches

enum class Action {
    Paragraph,
    Tab,
    Unicode,
    UnicodeFallback,
    Font,
    FontSize,
    Plain,
    DefaultFont,
    DefaultTab,
    FontTable,
    Skip, // a destination whose text is never shown
};

struct ControlWord {
    std::string_view word;
    Action action;
};

// The control words the reader acts on. Any other word is ignored, and a destination introduced
// by \* is skipped as well.
// clang-format off
constexpr ControlWord controlWords[] = {
    {"par", Action::Paragraph}, {"tab", Action::Tab}, {"u", Action::Unicode},
    {"uc", Action::UnicodeFallback}, {"f", Action::Font}, {"fs", Action::FontSize},
    {"plain", Action::Plain}, {"deff", Action::DefaultFont}, {"deftab", Action::DefaultTab},
    {"fonttbl", Action::FontTable},
    {"author", Action::Skip}, {"colorschememapping", Action::Skip}, {"colortbl", Action::Skip},
    {"comment", Action::Skip}, {"company", Action::Skip}, {"datastore", Action::Skip},
    {"doccomm", Action::Skip}, {"fchars", Action::Skip}, {"filetbl", Action::Skip},
    {"fldinst", Action::Skip}, {"footer", Action::Skip}, {"footerf", Action::Skip},
    {"footerl", Action::Skip}, {"footerr", Action::Skip}, {"footnote", Action::Skip},
    {"generator", Action::Skip}, {"header", Action::Skip}, {"headerf", Action::Skip},
    {"headerl", Action::Skip}, {"headerr", Action::Skip}, {"info", Action::Skip},
    {"keywords", Action::Skip}, {"latentstyles", Action::Skip}, {"lchars", Action::Skip},
    {"listoverridetable", Action::Skip}, {"listtable", Action::Skip}, {"listtext", Action::Skip},
    {"object", Action::Skip}, {"operator", Action::Skip}, {"pict", Action::Skip},
    {"pntext", Action::Skip}, {"revtbl", Action::Skip}, {"rsidtbl", Action::Skip},
    {"stylesheet", Action::Skip}, {"subject", Action::Skip}, {"template", Action::Skip},
    {"themedata", Action::Skip}, {"title", Action::Skip}, {"xmlnstbl", Action::Skip},
};
// clang-format on

const ControlWord *findControlWord(std::string_view word)
{
    const auto *found = std::find_if(std::begin(controlWords), std::end(controlWords),
                                     [word](const ControlWord &w) { return w.word == word; });
    return found == std::end(controlWords) ? nullptr : found;
}

enum class Destination { Text, FontTable, Skip };

struct GroupState {
    Destination destination = Destination::Text;
    int font = -1; // -1: the document's default font
    int halfPoints = defaultHalfPoints;
    int unicodeFallback = 1; // characters that follow each \uN as a fallback
};

// Writes text into the document line by line. A line break is written when the next line gets
// content, so a document whose every line ends in \par shows no extra empty line at the end.
class DocumentBuilder {
public:
    explicit DocumentBuilder(QTextDocument &doc) : m_cursor(&doc) { m_cursor.beginEditBlock(); }
    ~DocumentBuilder() { m_cursor.endEditBlock(); }
    DocumentBuilder(const DocumentBuilder &) = delete;
    DocumentBuilder &operator=(const DocumentBuilder &) = delete;

    void addByte(char b) { m_bytes += b; }
    void addCharacter(QChar c)
    {
        decodeBytes();
        m_text += c;
    }

    // Everything pending goes into the document in the given format.
    void flush(const QTextCharFormat &format)
    {
        decodeBytes();
        if (m_text.isEmpty())
            return;
        breakPendingLine(format);
        m_cursor.insertText(m_text, format);
        m_text.clear();
    }

    void endLine(const QTextCharFormat &format)
    {
        flush(format);
        breakPendingLine(format);
        // An empty line takes its height from this format.
        m_cursor.setBlockCharFormat(format);
        m_lineBreakPending = true;
    }

    Cp932Text &decoder() { return m_decoder; }

private:
    void decodeBytes()
    {
        if (m_bytes.isEmpty())
            return;
        m_text += m_decoder.decode(m_bytes);
        m_bytes.clear();
    }

    void breakPendingLine(const QTextCharFormat &format)
    {
        if (!m_lineBreakPending)
            return;
        m_cursor.insertBlock(QTextBlockFormat(), format);
        m_lineBreakPending = false;
    }

    QTextCursor m_cursor;
    Cp932Text m_decoder;
    QByteArray m_bytes; // code page 932 bytes of the current run
    QString m_text;     // decoded text not yet in the document
    bool m_lineBreakPending = false;
};

// Carries out the tokens: groups and their state, the font table, and the text.
class Interpreter {
public:
    explicit Interpreter(QTextDocument &doc) : m_builder(doc), m_stack(1) {}

    void handle(const RtfToken &token)
    {
        switch (token.kind) {
        case RtfToken::Kind::End:
            flush();
            return;
        case RtfToken::Kind::GroupStart:
            openGroup();
            return;
        case RtfToken::Kind::GroupEnd:
            closeGroup();
            return;
        case RtfToken::Kind::Byte:
            // Line ends in the file are not text; other control bytes cannot be trail bytes.
            if (token.byte < 0x20 && token.byte != '\t')
                return;
            break;
        case RtfToken::Kind::ControlWord:
        case RtfToken::Kind::ControlSymbol:
            break;
        }
        // After \uN the writer puts a stand-in for readers without Unicode; it is not shown.
        if (m_fallbackPending > 0) {
            --m_fallbackPending;
            return;
        }
        if (m_overflow > 0 || state().destination == Destination::Skip)
            return;
        if (token.kind == RtfToken::Kind::Byte)
            addByte(char(token.byte));
        else if (token.kind == RtfToken::Kind::ControlSymbol)
            controlSymbol(token.symbol);
        else if (const ControlWord *word = findControlWord(token.word))
            controlWord(word->action, token.hasParameter, token.parameter);
    }

    int tabTwips() const { return m_tabTwips; }

private:
    GroupState &state() { return m_stack.back(); }

    void openGroup()
    {
        flush();
        m_fallbackPending = 0;
        if (m_overflow > 0 || m_stack.size() > maxDepth)
            ++m_overflow;
        else
            m_stack.push_back(m_stack.back());
    }

    void closeGroup()
    {
        flush();
        m_fallbackPending = 0;
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        if (m_stack.size() == 1)
            return; // a stray closing brace
        if (state().destination == Destination::FontTable)
            finishFontName();
        m_stack.pop_back();
    }

    void addByte(char b)
    {
        if (state().destination == Destination::Text)
            m_builder.addByte(b);
        else if (b == ';')
            finishFontName();
        else
            m_fontName += b;
    }

    void controlSymbol(char symbol)
    {
        if (symbol == '*')
            state().destination = Destination::Skip;
        else if ((symbol == '\r' || symbol == '\n') && state().destination == Destination::Text)
            m_builder.endLine(charFormat());
    }

    void controlWord(Action action, bool hasParam, int param)
    {
        if (action == Action::Skip) {
            state().destination = Destination::Skip;
            return;
        }
        if (state().destination == Destination::FontTable) {
            // Inside the font table only the font numbers matter.
            if (action == Action::Font && hasParam) {
                finishFontName();
                m_fontNumber = param;
            }
            return;
        }
        switch (action) {
        case Action::Paragraph:
            m_builder.endLine(charFormat());
            break;
        case Action::Tab:
            m_builder.addCharacter(QLatin1Char('\t'));
            break;
        case Action::Unicode:
            if (hasParam && param >= -32768 && param <= 65535) {
                m_builder.addCharacter(QChar(char16_t(param < 0 ? param + 65536 : param)));
                m_fallbackPending = state().unicodeFallback;
            }
            break;
        case Action::UnicodeFallback:
            state().unicodeFallback = hasParam ? std::max(param, 0) : 1;
            break;
        case Action::Font:
            flush();
            state().font = hasParam ? param : -1;
            break;
        case Action::FontSize:
            flush();
            state().halfPoints =
                hasParam && param > 0 ? std::min(param, maxHalfPoints) : defaultHalfPoints;
            break;
        case Action::Plain:
            flush();
            state().font = -1;
            state().halfPoints = defaultHalfPoints;
            break;
        case Action::DefaultFont:
            if (hasParam)
                m_defaultFont = param;
            break;
        case Action::DefaultTab:
            if (hasParam && param > 0)
                m_tabTwips = std::min(param, maxTabTwips);
            break;
        case Action::FontTable:
            state().destination = Destination::FontTable;
            m_fontNumber = -1;
            m_fontName.clear();
            break;
        case Action::Skip:
            break;
        }
    }

    void finishFontName()
    {
        if (m_fontNumber >= 0 && !m_fontName.isEmpty())
            m_fonts.insert(m_fontNumber, m_builder.decoder().decode(m_fontName).trimmed());
        m_fontNumber = -1;
        m_fontName.clear();
    }

    void flush() { m_builder.flush(charFormat()); }

    QTextCharFormat charFormat() const
    {
        const GroupState &s = m_stack.back();
        QTextCharFormat format;
        const QString family = m_fonts.value(s.font >= 0 ? s.font : m_defaultFont);
        if (!family.isEmpty())
            format.setFontFamilies(QStringList{family});
        format.setFontPointSize(s.halfPoints / 2.0);
        return format;
    }

    DocumentBuilder m_builder;
    std::vector<GroupState> m_stack; // never empty: the bottom is the state outside all groups
    qsizetype m_overflow = 0;        // open groups beyond maxDepth, all skipped
    int m_fallbackPending = 0;

    QHash<int, QString> m_fonts;
    int m_defaultFont = 0;
    int m_fontNumber = -1;
    QByteArray m_fontName;
    int m_tabTwips = defaultTabTwips;
};

} // namespace

void RtfReader::load(const QByteArray &rtf, QTextDocument &doc, qreal dotsPerInch)
{
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    int tabTwips = defaultTabTwips;
    {
        Interpreter interpreter(doc);
        RtfTokenizer tokens(rtf);
        RtfToken token;
        do {
            token = tokens.next();
            interpreter.handle(token);
        } while (token.kind != RtfToken::Kind::End);
        tabTwips = interpreter.tabTwips();
    }
    QTextOption option = doc.defaultTextOption();
    option.setTabStopDistance(tabTwips / 1440.0 * dotsPerInch);
    doc.setDefaultTextOption(option);
    doc.setUndoRedoEnabled(undo);
}

QString RtfReader::toPlainText(const QByteArray &rtf)
{
    QTextDocument doc;
    load(rtf, doc);
    return doc.toPlainText();
}

} // namespace varn
