#pragma once

// How the stored documents begin, for tests that build RTF of the same form.

#include <QByteArray>
#include <QString>

namespace varn::testing {

inline const QString gothic = QStringLiteral(u"ＭＳ ゴシック");
// ＭＳ ゴシック as the stored documents write it.
inline const QByteArray gothicEscaped = R"(\'82\'6c\'82\'72 \'83\'53\'83\'56\'83\'62\'83\'4e)";
// The header of the stored documents: code page 932, a default tab of 720 twips, the font table.
inline const QByteArray header =
    R"({\rtf1\ansi\ansicpg932\deff0\deftab720)"
    R"({\fonttbl{\f0\fswiss MS Sans Serif;}{\f1\froman\fcharset2 Symbol;})"
    R"({\f2\fmodern\fcharset128 )" +
    gothicEscaped + R"(;}{\f3\fmodern\fcharset128 )" + gothicEscaped + R"(;}})";

} // namespace varn::testing
