/*
 * Finds the slips people make when typing JSON by hand, mends them in a copy and reports each as a
 * PaperFault with its line, so a paper file can still be read. Scan walks the text once, skipping
 * strings, and turns comments, trailing commas, full-width punctuation and digits, and typographic
 * quotes into plain JSON. Every mend keeps the byte length and the newlines, so offsets and lines
 * in the mended text match the original. parseJson tries a clean parse first, then looks for bytes
 * that are not UTF-8 text and names the likely encoding, then parses the mended text.
 */
#include "JsonMistakes.h"

#include "JsonLocator.h"

#include <QStringList>

#include <algorithm>

namespace varn {

namespace {

using Kind = PaperFault::Kind;

constexpr char32_t fullWidthZero = U'\uFF10';
constexpr char32_t fullWidthNine = U'\uFF19';
constexpr char32_t fullWidthFirst = U'\uFF01'; // ！, the full-width form of '!'
constexpr char32_t fullWidthLast = U'\uFF5E';  // ～, of '~'
// Subtracting it maps the full-width forms U+FF01..U+FF5E onto ASCII '!'..'~'; U+FF3B, the
// full-width '[', becomes 0x5B '['.
constexpr char32_t fullWidthOffset = fullWidthFirst - U'!';
constexpr char32_t ideographicSpace = U'\u3000';
constexpr char32_t leftQuote = U'\u201C';
constexpr char32_t rightQuote = U'\u201D';

// One character of UTF-8 text: its code point and its length in bytes; a length of 0 for a byte
// that begins no character.
struct Character {
    char32_t code = 0;
    qsizetype length = 0;
};

Character characterAt(const QByteArray &text, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(text[i]); };
    // at must lie inside text; every caller checks that first.
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return {lead, 1};
    qsizetype length = 0;
    char32_t code = 0;
    char32_t least = 0;
    // Leads 0xC0 and 0xC1 could only begin overlong two-byte forms, so two-byte leads start at
    // 0xC2; 0xF4 is the last lead whose four-byte forms can stay within U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        least = 0x10000;
    } else {
        return {};
    }
    // A sequence cut off by the end of the text is no character.
    if (at + length > text.size())
        return {};
    for (qsizetype i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return {};
        // Each continuation byte adds its low six bits, so a three-byte form holds 4 + 6 + 6 = 16
        // bits.
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms, surrogates and what lies past Unicode are not UTF-8.
    if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return {};
    return {code, length};
}

bool isFullWidthDigit(char32_t code)
{
    return code >= fullWidthZero && code <= fullWidthNine;
}

// Whether nothing but spaces follow the byte before at on its line.
bool endsLine(const QByteArray &text, qsizetype at)
{
    // Stops at the newline, so a comma that is the last thing on its line gives true, even before
    // a trailing '\r'.
    for (; at < text.size() && text[at] != '\n'; ++at) {
        if (text[at] != ' ' && text[at] != '\t' && text[at] != '\r')
            return false;
    }
    return true;
}

class Scan {
public:
    Scan(const QByteArray &json, const QString &file) : m_text(json), m_file(file) {}

    JsonMistakes run()
    {
        // A byte-order mark the parser takes as it is.
        if (m_text.startsWith("\xEF\xBB\xBF"))
            m_at = 3;
        while (m_at < m_text.size())
            step();
        // The faults in the order found, and the text with every mend applied.
        return {std::move(m_faults), std::move(m_text)};
    }

private:
    void fault(Kind kind, int line, QStringList args)
    {
        m_faults << PaperFault{kind, m_file, line, QString(), std::move(args)};
    }

    // Puts `replacement` where the bytes from `at` on stood, padded with spaces to their length.
    void mend(qsizetype at, qsizetype length, const QByteArray &replacement)
    {
        // Writes exactly length bytes and pads a shorter replacement with spaces, so nothing after
        // it moves and offsets into the mended text still match the original.
        for (qsizetype i = 0; i < length; ++i)
            m_text[at + i] = i < replacement.size() ? replacement[i] : ' ';
    }

    void step()
    {
        const char c = m_text[m_at];
        if (c == '\n') {
            ++m_line;
            ++m_at;
            return;
        }
        if (c == ' ' || c == '\t' || c == '\r') {
            ++m_at;
            return;
        }
        // Whitespace and comments return before m_comma is reset, so a pending comma survives them
        // until the next real character.
        if (c == '/' && m_at + 1 < m_text.size() &&
            (m_text[m_at + 1] == '/' || m_text[m_at + 1] == '*')) {
            comment();
            return;
        }
        // Whatever follows a comma tells whether it was one too many.
        if (m_comma >= 0 && (c == '}' || c == ']')) {
            // Reported on the comma's line with the closing bracket, that line, and "end" when the
            // comma ended its line; the comma itself becomes a space so the mended text parses.
            fault(Kind::TrailingComma, m_commaLine,
                  {QString(QLatin1Char(c)), QString::number(m_commaLine),
                   m_commaEndsLine ? QStringLiteral("end") : QString()});
            m_text[m_comma] = ' ';
        }
        // Anything else after a comma is a value, so the comma was needed.
        m_comma = -1;
        if (c == ',') {
            m_comma = m_at;
            m_commaLine = m_line;
            m_commaEndsLine = endsLine(m_text, m_at + 1);
            ++m_at;
            return;
        }
        if (c == '"') {
            // Strings are skipped whole, so commas, brackets and slashes inside them are never
            // taken as structure.
            string(false);
            return;
        }
        const Character character = characterAt(m_text, m_at);
        // The first byte of a full-width digit is no ASCII digit, so the decoded code point is
        // tested too; a run of plain digits passes through number() unchanged.
        if ((c >= '0' && c <= '9') || isFullWidthDigit(character.code)) {
            number();
            return;
        }
        // The full-width '"' (U+FF02) is caught here, ahead of the general full-width case, so the
        // string it opens is read with string(true) and may close on a typographic quote. Mended
        // and read again, it would close only on a plain one.
        if (character.code == leftQuote || character.code == rightQuote ||
            character.code == fullWidthFirst + 1) {
            fault(Kind::FullWidthCharacter, m_line,
                  {QString::fromUtf8(m_text.mid(m_at, character.length)), QStringLiteral("\"")});
            mend(m_at, character.length, "\"");
            string(true);
            return;
        }
        if (character.code == ideographicSpace ||
            (character.code >= fullWidthFirst && character.code <= fullWidthLast)) {
            const char plain = character.code == ideographicSpace
                                   ? ' '
                                   : static_cast<char>(character.code - fullWidthOffset);
            fault(Kind::FullWidthCharacter, m_line,
                  {QString::fromUtf8(m_text.mid(m_at, character.length)),
                   QString(QLatin1Char(plain))});
            mend(m_at, character.length, QByteArray(1, plain));
            // Read again as what it now is: a bracket, a comma, a colon.
            if (plain == ' ')
                m_at += character.length;
            return;
        }
        // Any other byte, including one that starts no UTF-8 character, is passed over, at least
        // one byte so the scan always moves.
        m_at += std::max<qsizetype>(character.length, 1);
    }

    void comment()
    {
        const bool block = m_text[m_at + 1] == '*';
        // A line comment ends before its newline, which step then counts; an unclosed block
        // comment runs to the end of the text.
        qsizetype end = block ? m_text.indexOf("*/", m_at + 2) : m_text.indexOf('\n', m_at);
        if (end < 0)
            end = m_text.size();
        else if (block)
            end += 2;
        fault(Kind::JsonComment, m_line, {block ? QStringLiteral("/* */") : QStringLiteral("//")});
        // Blanked to spaces with newlines kept, so every later line number stays right.
        for (; m_at < end; ++m_at) {
            if (m_text[m_at] == '\n')
                ++m_line;
            else
                m_text[m_at] = ' ';
        }
    }

    // From its opening quote to past its closing one. One opened by a typographic or full-width
    // quote (already mended) may be closed by one.
    void string(bool typographic)
    {
        // A backslash skips the byte after it, so an escaped quote does not close the string; a
        // string left open runs to the end of the text.
        for (++m_at; m_at < m_text.size(); ++m_at) {
            const char c = m_text[m_at];
            if (c == '\\') {
                ++m_at;
            } else if (c == '\n') {
                // A raw newline is not valid inside a JSON string, but counting it keeps later
                // lines right.
                ++m_line;
            } else if (c == '"') {
                ++m_at;
                return;
            } else if (typographic) {
                const Character character = characterAt(m_text, m_at);
                if (character.code == rightQuote || character.code == leftQuote ||
                    character.code == fullWidthFirst + 1) {
                    mend(m_at, character.length, "\"");
                    m_at += character.length;
                    return;
                }
            }
        }
    }

    // A run of digits with a full-width one among them: one fault for the run.
    void number()
    {
        const qsizetype start = m_at;
        QByteArray plain;
        bool fullWidth = false;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at];
            if (c >= '0' && c <= '9') {
                plain += c;
                ++m_at;
                continue;
            }
            const Character character = characterAt(m_text, m_at);
            if (!isFullWidthDigit(character.code))
                break;
            // Full-width digits map by their offset from U+FF10, so U+FF15 becomes '5'.
            plain += static_cast<char>('0' + (character.code - fullWidthZero));
            fullWidth = true;
            m_at += character.length;
        }
        if (!fullWidth)
            return;
        fault(Kind::FullWidthDigits, m_line,
              {QString::fromUtf8(m_text.mid(start, m_at - start)), QString::fromLatin1(plain)});
        // Each full-width digit is three bytes but becomes one, so the run is padded: "１２", six
        // bytes, becomes "12" and four spaces, which JSON reads as whitespace after the number.
        mend(start, m_at - start, plain);
    }

    QByteArray m_text;
    const QString &m_file;
    PaperFaults m_faults;
    qsizetype m_at = 0;
    int m_line = 1;
    qsizetype m_comma = -1; // a comma that waits to be followed by a value
    int m_commaLine = 0;
    // Whether only spaces followed the pending comma on its line; passed on with the fault.
    bool m_commaEndsLine = false;
};

// Whether the whole text parses as the grammar of a two-byte Japanese encoding, with at least
// one of its two-byte characters.
bool isShiftJis(const QByteArray &bytes)
{
    // Pure ASCII, or text of single-byte katakana only, never counts as this encoding, because one
    // two-byte character is required.
    bool twoBytes = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80 || (lead >= 0xA1 && lead <= 0xDF)) // ASCII, half-width katakana
            continue;
        // A lead outside 0x81–0x9F and 0xE0–0xFC, or one at the very end, breaks the grammar.
        if (!((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) ||
            i + 1 >= bytes.size())
            return false;
        const auto trail = static_cast<unsigned char>(bytes[++i]);
        // Trail bytes run from 0x40 to 0xFC, skipping 0x7F.
        if (trail < 0x40 || trail == 0x7F || trail > 0xFC)
            return false;
        twoBytes = true;
    }
    return twoBytes;
}

bool isEucJp(const QByteArray &bytes)
{
    bool twoBytes = false;
    const auto inRange = [](unsigned char b) { return b >= 0xA1 && b <= 0xFE; };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80)
            continue;
        // Lead 0x8F takes two trail bytes, and 0x8E or 0xA1–0xFE takes one; every trail must be in
        // 0xA1–0xFE, and one cut off by the end fails.
        qsizetype trail = 1;
        if (lead == 0x8F) // JIS X 0212: three bytes
            trail = 2;
        else if (lead != 0x8E && !inRange(lead))
            return false;
        if (i + trail >= bytes.size())
            return false;
        for (qsizetype k = 1; k <= trail; ++k) {
            if (!inRange(static_cast<unsigned char>(bytes[i + k])))
                return false;
        }
        i += trail;
        twoBytes = true;
    }
    return twoBytes;
}

bool isUtf16(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return true;
    // Latin text in UTF-16 without a mark: every other byte nothing.
    const qsizetype zeros = bytes.count('\0');
    // Zeros in at least a third of the bytes: "{}" in UTF-16 is four bytes with two zeros. Texts
    // under four bytes are not judged.
    return bytes.size() >= 4 && zeros * 3 >= bytes.size();
}

} // namespace

JsonMistakes findJsonMistakes(const QByteArray &json, const QString &file)
{
    return Scan(json, file).run();
}

ParsedJson parseJson(const QByteArray &json, const QString &file)
{
    QJsonParseError error{};
    QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Text that already parses is returned as it is with no faults; the scan's mends are only a
    // fallback.
    if (error.error == QJsonParseError::NoError)
        return {std::move(document), json, {}};
    // Text in another encoding is told as that, not as the first sequence the parser trips on.
    qsizetype notText = firstNonUtf8Byte(json);
    // A NUL is valid UTF-8, but JSON allows no raw one, so an earlier NUL is taken as the first
    // byte that is not text, as in UTF-16.
    if (const qsizetype nul = json.indexOf('\0'); nul >= 0 && (notText < 0 || nul < notText))
        notText = nul;
    // Such text is not mended. The fault gives the file, the line of that byte and, when one is
    // recognized, the encoding.
    if (notText >= 0) {
        const QString encoding = likelyEncoding(json);
        const int line = JsonLocator::lineOfOffset(json, notText);
        if (encoding.isEmpty())
            return {std::nullopt, json, {PaperFault{Kind::NotUtf8, file, line, QString(), {file}}}};
        return {std::nullopt,
                json,
                {PaperFault{Kind::OtherEncoding, file, line, QString(), {file, encoding}}}};
    }
    // Only text that is UTF-8 is scanned for slips.
    JsonMistakes mistakes = findJsonMistakes(json, file);
    if (!mistakes.faults.isEmpty()) {
        QJsonParseError mendedError{};
        document = QJsonDocument::fromJson(mistakes.mended, &mendedError);
        // A mended text that parses comes back with its faults, so the paper loads while its slips
        // are still reported.
        if (mendedError.error == QJsonParseError::NoError)
            return {std::move(document), std::move(mistakes.mended), std::move(mistakes.faults)};
        // The mended text keeps every byte offset of the original, so the mended parse's offset
        // still gives the right line in json.
        error = mendedError;
    }
    // The NotJson fault follows whatever slips were found, and the original text is returned
    // without a document.
    mistakes.faults << PaperFault{Kind::NotJson,
                                  file,
                                  JsonLocator::lineOfOffset(json, error.offset),
                                  QString(),
                                  {error.errorString()}};
    return {std::nullopt, json, std::move(mistakes.faults)};
}

QString numberInQuotes(const QString &text)
{
    QString plain;
    bool digits = false;
    bool point = false;
    // Trimmed first, so surrounding whitespace is allowed but none inside.
    for (const QChar c : text.trimmed()) {
        const char32_t code = c.unicode();
        // Only ASCII and full-width digits count; any other digit that isDigit accepts makes the
        // text no number.
        if (c.isDigit() && (code < 0x80 || isFullWidthDigit(code))) {
            plain += QLatin1Char(
                static_cast<char>('0' + (code < 0x80 ? code - U'0' : code - fullWidthZero)));
            digits = true;
        } else if ((c == u'-' || c == u'\uFF0D' || c == u'\u2212') && plain.isEmpty()) {
            plain += QLatin1Char('-');
        } else if ((c == u'.' || c == u'\uFF0E') && digits && !point) {
            plain += QLatin1Char('.');
            point = true;
        } else {
            return {};
        }
    }
    // "－１２．５" gives "-12.5", while "12.", "-" and "1.2.3" give an empty string.
    if (!digits || plain.endsWith(QLatin1Char('.')))
        return {};
    return plain;
}

qsizetype firstNonUtf8Byte(const QByteArray &bytes)
{
    for (qsizetype at = 0; at < bytes.size();) {
        const Character character = characterAt(bytes, at);
        // The result is -1 when every byte belongs to a valid character, as for an empty text.
        if (character.length == 0)
            return at;
        at += character.length;
    }
    return -1;
}

QString likelyEncoding(const QByteArray &bytes)
{
    // EUC-JP before Shift_JIS: EUC-JP's bytes also pass as Shift_JIS's half-width katakana,
    // while Shift_JIS's kana and most of its kanji are no EUC-JP.
    if (isUtf16(bytes))
        return QStringLiteral("UTF-16");
    if (isEucJp(bytes))
        return QStringLiteral("EUC-JP");
    if (isShiftJis(bytes))
        return QStringLiteral("Shift_JIS");
    // Empty when no grammar fits, which parseJson reports as text that is not UTF-8.
    return {};
}

} // namespace varn
