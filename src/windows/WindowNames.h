#pragma once

#include <QString>

namespace varn::windowNames {

// The program's windows, by the names they are shown, found and unloaded by.
inline const QString exam = QStringLiteral("frmVarn");
inline const QString help = QStringLiteral("frmヘルプ");
// The pass-line window of a score band, 1 to 6.
inline QString passLine(int band)
{
    return QStringLiteral("frm合格ライン%1").arg(band);
}

} // namespace varn::windowNames
