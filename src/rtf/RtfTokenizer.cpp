#include "RtfTokenizer.h"

#include <algorithm>
#include <climits>

namespace varn {

namespace {

// Control words are at most 32 letters; longer ones are read to the end but match nothing.
constexpr qsizetype maxWordLength = 32;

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

RtfToken tokenOf(RtfToken::Kind kind)
{
    RtfToken token;
    token.kind = kind;
    return token;
}

RtfToken byteToken(unsigned char b)
{
    RtfToken token = tokenOf(RtfToken::Kind::Byte);
    token.byte = b;
    return token;
}

} // namespace

RtfToken RtfTokenizer::next()
{
    const qsizetype size = m_input.size();
    while (m_pos < size) {
        const char c = m_input[m_pos++];
        if (c == '{')
            return tokenOf(RtfToken::Kind::GroupStart);
        if (c == '}')
            return tokenOf(RtfToken::Kind::GroupEnd);
        if (c != '\\')
            return byteToken(static_cast<unsigned char>(c));
        if (m_pos >= size)
            break; // a backslash at the very end stands for nothing
        const char after = m_input[m_pos];
        if (isLetter(after)) {
            RtfToken word = controlWord();
            if (word.word == "bin") {
                // Raw bytes follow; they may hold braces and backslashes, so jump over them.
                if (word.hasParameter && word.parameter > 0)
                    m_pos += std::min<qsizetype>(word.parameter, size - m_pos);
                continue;
            }
            return word;
        }
        ++m_pos;
        if (after == '\'') {
            // A broken escape stands for nothing; what follows it is read as ordinary input.
            if (size - m_pos < 2)
                continue;
            const int high = hexValue(m_input[m_pos]);
            const int low = hexValue(m_input[m_pos + 1]);
            if (high < 0 || low < 0)
                continue;
            m_pos += 2;
            return byteToken(static_cast<unsigned char>(high * 16 + low));
        }
        if (after == '\\' || after == '{' || after == '}')
            return byteToken(static_cast<unsigned char>(after));
        RtfToken symbol = tokenOf(RtfToken::Kind::ControlSymbol);
        symbol.symbol = after;
        return symbol;
    }
    return {};
}

RtfToken RtfTokenizer::controlWord()
{
    const qsizetype size = m_input.size();
    const qsizetype start = m_pos;
    while (m_pos < size && isLetter(m_input[m_pos]))
        ++m_pos;
    RtfToken token = tokenOf(RtfToken::Kind::ControlWord);
    const qsizetype length = m_pos - start;
    if (length <= maxWordLength)
        token.word = std::string_view(m_input.data() + start, std::size_t(length));

    bool negative = false;
    if (m_pos + 1 < size && m_input[m_pos] == '-' && isDigit(m_input[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    qint64 value = 0;
    while (m_pos < size && isDigit(m_input[m_pos])) {
        token.hasParameter = true;
        value = std::min<qint64>(value * 10 + (m_input[m_pos] - '0'), INT_MAX);
        ++m_pos;
    }
    token.parameter = int(negative ? -value : value);
    // One space ends a control word and belongs to it.
    if (m_pos < size && m_input[m_pos] == ' ')
        ++m_pos;
    return token;
}

} // namespace varn
