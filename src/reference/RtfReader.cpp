#include "RtfReader.h"

#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <climits>
#include <string_view>
#include <vector>

namespace varn {

namespace {

// Deeper groups than this are dropped whole; the stack stays small whatever the input.
constexpr std::size_t maxDepth = 256;
// Control words are at most 32 letters; longer ones are read to the end but never match.
constexpr std::size_t maxWordLength = 32;
// Word processors stop at 1638 pt; anything beyond is a damaged document.
constexpr int maxHalfPoints = 3276;
constexpr int defaultHalfPoints = 24;
constexpr int defaultTabTwips = 720;
constexpr int maxTabTwips = 31680; // 22 inches

// Destinations whose text is never shown. Anything introduced by \* is skipped as well.
// clang-format off
constexpr std::string_view skippedDestinations[] = {
    "author", "colorschememapping", "colortbl", "comment", "company", "datastore", "doccomm",
    "fchars", "filetbl", "fldinst", "footer", "footerf", "footerl", "footerr", "footnote",
    "generator", "header", "headerf", "headerl", "headerr", "info", "keywords", "latentstyles",
    "lchars", "listoverridetable", "listtable", "listtext", "object", "operator", "pict",
    "pntext", "revtbl", "rsidtbl", "stylesheet", "subject", "template", "themedata", "title",
    "xmlnstbl",
};
// clang-format on

enum class Destination { Text, FontTable, Skip };

struct GroupState {
    Destination destination = Destination::Text;
    int font = -1; // -1: the document's default font
    int halfPoints = defaultHalfPoints;
    int unicodeFallback = 1; // characters that follow each \uN as a fallback
};

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isCp932LeadByte(uchar b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

QStringDecoder makeCp932Decoder()
{
    // Each run is decoded whole, so the decoder carries nothing from one run to the next.
    QStringDecoder decoder("windows-31j", QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        decoder = QStringDecoder("Shift_JIS", QStringConverter::Flag::Stateless);
    return decoder;
}

class Parser {
public:
    Parser(const QByteArray &rtf, QTextDocument &doc)
        : m_data(rtf.constData()), m_size(rtf.size()), m_doc(doc), m_cursor(&doc),
          m_decoder(makeCp932Decoder()), m_stack(1)
    {}

    void run()
    {
        m_cursor.beginEditBlock();
        while (m_pos < m_size) {
            const char c = m_data[m_pos++];
            if (c == '{')
                openGroup();
            else if (c == '}')
                closeGroup();
            else if (c == '\\')
                readControl();
            else
                addByte(uchar(c));
        }
        flushText();
        m_cursor.endEditBlock();
        applyTabStops();
    }

private:
    GroupState &state() { return m_stack.back(); }
    bool skipping() const
    {
        return m_overflow > 0 || m_stack.back().destination == Destination::Skip;
    }
    bool inText() const
    {
        return m_overflow == 0 && m_stack.back().destination == Destination::Text;
    }

    void openGroup()
    {
        flushText();
        m_fallbackPending = 0;
        if (m_overflow > 0 || m_stack.size() > maxDepth)
            ++m_overflow;
        else
            m_stack.push_back(m_stack.back());
    }

    void closeGroup()
    {
        flushText();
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

    void readControl()
    {
        if (m_pos >= m_size)
            return;
        const char c = m_data[m_pos];
        if (isLetter(c)) {
            readControlWord();
            return;
        }
        ++m_pos;
        switch (c) {
        case '\'':
            readHexByte();
            return;
        case '\\':
        case '{':
        case '}':
            addByte(uchar(c));
            return;
        default:
            break;
        }
        if (consumeFallback())
            return;
        if (c == '*') {
            if (!skipping())
                state().destination = Destination::Skip;
        } else if (c == '\r' || c == '\n') {
            endParagraph();
        }
    }

    void readHexByte()
    {
        // A broken escape yields nothing; what follows it is read as ordinary input.
        if (m_size - m_pos < 2)
            return;
        const int high = hexValue(m_data[m_pos]);
        const int low = hexValue(m_data[m_pos + 1]);
        if (high < 0 || low < 0)
            return;
        m_pos += 2;
        addByte(uchar(high * 16 + low));
    }

    void readControlWord()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_size && isLetter(m_data[m_pos]))
            ++m_pos;
        const std::size_t length = std::size_t(m_pos - start);
        const std::string_view word =
            length <= maxWordLength ? std::string_view(m_data + start, length) : std::string_view();

        bool negative = false;
        if (m_pos + 1 < m_size && m_data[m_pos] == '-' && isDigit(m_data[m_pos + 1])) {
            negative = true;
            ++m_pos;
        }
        bool hasParam = false;
        qint64 value = 0;
        while (m_pos < m_size && isDigit(m_data[m_pos])) {
            hasParam = true;
            value = std::min<qint64>(value * 10 + (m_data[m_pos] - '0'), INT_MAX);
            ++m_pos;
        }
        const int param = int(negative ? -value : value);
        if (m_pos < m_size && m_data[m_pos] == ' ')
            ++m_pos;

        if (word == "bin") {
            // Raw bytes follow; they may contain braces and backslashes, so jump over them.
            if (hasParam && param > 0)
                m_pos += std::min<qint64>(param, m_size - m_pos);
            return;
        }
        if (consumeFallback())
            return;
        if (skipping())
            return;
        if (state().destination == Destination::FontTable)
            fontTableWord(word, hasParam, param);
        else
            textWord(word, hasParam, param);
    }

    void fontTableWord(std::string_view word, bool hasParam, int param)
    {
        if (word == "f" && hasParam) {
            finishFontName();
            m_fontNumber = param;
        } else if (isSkippedDestination(word)) {
            state().destination = Destination::Skip;
        }
    }

    void textWord(std::string_view word, bool hasParam, int param)
    {
        if (word == "par") {
            endParagraph();
        } else if (word == "tab") {
            flushBytes();
            m_text += QLatin1Char('\t');
        } else if (word == "u") {
            if (hasParam)
                addUnicode(param);
        } else if (word == "uc") {
            state().unicodeFallback = hasParam ? std::max(param, 0) : 1;
        } else if (word == "f") {
            flushText();
            state().font = hasParam ? param : -1;
        } else if (word == "fs") {
            flushText();
            state().halfPoints =
                hasParam && param > 0 ? std::min(param, maxHalfPoints) : defaultHalfPoints;
        } else if (word == "plain") {
            flushText();
            state().font = -1;
            state().halfPoints = defaultHalfPoints;
        } else if (word == "deff") {
            if (hasParam)
                m_defaultFont = param;
        } else if (word == "deftab") {
            if (hasParam && param > 0)
                m_tabTwips = std::min(param, maxTabTwips);
        } else if (word == "fonttbl") {
            state().destination = Destination::FontTable;
            m_fontNumber = -1;
            m_fontName.clear();
        } else if (isSkippedDestination(word)) {
            state().destination = Destination::Skip;
        }
    }

    static bool isSkippedDestination(std::string_view word)
    {
        return std::find(std::begin(skippedDestinations), std::end(skippedDestinations), word) !=
               std::end(skippedDestinations);
    }

    // After \uN the writer puts a stand-in for readers without Unicode; it is not shown.
    bool consumeFallback()
    {
        if (m_fallbackPending <= 0)
            return false;
        --m_fallbackPending;
        return true;
    }

    void addUnicode(int param)
    {
        if (param < -32768 || param > 65535)
            return;
        flushBytes();
        m_text += QChar(char16_t(param < 0 ? param + 65536 : param));
        m_fallbackPending = state().unicodeFallback;
    }

    void addByte(uchar b)
    {
        // Line ends in the file are not text; other control bytes cannot be trail bytes.
        if (b < 0x20 && b != '\t')
            return;
        if (consumeFallback())
            return;
        if (skipping())
            return;
        if (state().destination == Destination::FontTable) {
            if (b == ';')
                finishFontName();
            else
                m_fontName += char(b);
            return;
        }
        m_bytes += char(b);
    }

    QString decode(QByteArrayView bytes)
    {
        // The decoder drops a lead byte whose trail never came without a trace; show it.
        bool danglingLead = false;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (isCp932LeadByte(uchar(bytes[i]))) {
                danglingLead = i + 1 == bytes.size();
                ++i;
            }
        }
        if (danglingLead)
            bytes.chop(1);
        QString text = m_decoder.isValid() ? QString(m_decoder(bytes)) : QString::fromLatin1(bytes);
        // The decoder marks an undecodable byte with SUB.
        text.replace(QChar(0x1A), QChar::ReplacementCharacter);
        if (danglingLead)
            text += QChar::ReplacementCharacter;
        return text;
    }

    void finishFontName()
    {
        if (m_fontNumber >= 0 && !m_fontName.isEmpty())
            m_fonts.insert(m_fontNumber, decode(m_fontName).trimmed());
        m_fontNumber = -1;
        m_fontName.clear();
    }

    void flushBytes()
    {
        if (m_bytes.isEmpty())
            return;
        m_text += decode(m_bytes);
        m_bytes.clear();
    }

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

    // A line break is written when the next line gets content, so a document whose every line
    // ends in \par does not show an extra empty line at the end.
    void breakPendingLine(const QTextCharFormat &format)
    {
        if (!m_lineBreakPending)
            return;
        m_cursor.insertBlock(QTextBlockFormat(), format);
        m_lineBreakPending = false;
    }

    void flushText()
    {
        flushBytes();
        if (m_text.isEmpty())
            return;
        const QTextCharFormat format = charFormat();
        breakPendingLine(format);
        m_cursor.insertText(m_text, format);
        m_text.clear();
    }

    void endParagraph()
    {
        if (!inText())
            return;
        flushText();
        const QTextCharFormat format = charFormat();
        breakPendingLine(format);
        // An empty line takes its height from this format.
        m_cursor.setBlockCharFormat(format);
        m_lineBreakPending = true;
    }

    void applyTabStops()
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
        QTextOption option = m_doc.defaultTextOption();
        option.setTabStopDistance(m_tabTwips / 1440.0 * dpi);
        m_doc.setDefaultTextOption(option);
    }

    const char *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    QTextDocument &m_doc;
    QTextCursor m_cursor;
    QStringDecoder m_decoder;

    std::vector<GroupState> m_stack; // never empty: the bottom is the state outside all groups
    qsizetype m_overflow = 0;        // open groups beyond maxDepth, all skipped
    int m_fallbackPending = 0;

    QByteArray m_bytes; // code page 932 bytes of the current run
    QString m_text;     // decoded text not yet in the document
    bool m_lineBreakPending = false;

    QHash<int, QString> m_fonts;
    int m_defaultFont = 0;
    int m_fontNumber = -1;
    QByteArray m_fontName;
    int m_tabTwips = defaultTabTwips;
};

} // namespace

void RtfReader::load(const QByteArray &rtf, QTextDocument &doc)
{
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    Parser(rtf, doc).run();
    doc.setUndoRedoEnabled(undo);
}

QString RtfReader::toPlainText(const QByteArray &rtf)
{
    QTextDocument doc;
    load(rtf, doc);
    return doc.toPlainText();
}

} // namespace varn
