#pragma once

#include <QByteArrayView>
#include <string_view>

namespace varn {

// One piece of RTF input.
struct RtfToken {
    enum class Kind { End, GroupStart, GroupEnd, ControlWord, ControlSymbol, Byte };
    Kind kind = Kind::End;
    std::string_view word; // a control word's letters; empty when longer than any real one
    bool hasParameter = false;
    int parameter = 0;
    char symbol = 0;        // a control symbol's character, as in \* or \~
    unsigned char byte = 0; // a text byte, written plainly or as \'hh, \\, \{ or \}
};

// Splits RTF into groups, control words, control symbols and text bytes. It knows no control
// word's meaning except \binN, whose N raw bytes it steps over so that they are never read as
// RTF. Malformed input still gives tokens, and reading never goes past the end.
class RtfTokenizer {
public:
    explicit RtfTokenizer(QByteArrayView input) : m_input(input) {}

    // The next token; Kind::End once the input is used up.
    RtfToken next();

private:
    RtfToken controlWord();

    QByteArrayView m_input;
    qsizetype m_pos = 0;
};

} // namespace varn
