#include "BoxCaption.h"

namespace varn {

namespace {

// ① to ⑩ stand in a row in Unicode, from U+2460.
constexpr char16_t circledOne = u'\u2460';
constexpr int mostCaptioned = 10;

} // namespace

QString boxCaption(int index)
{
    if (index < 1 || index > mostCaptioned)
        return {};
    return QString(QChar(static_cast<char16_t>(circledOne + index - 1)));
}

} // namespace varn
