#pragma once

#include "ScoreBand.h"

#include <QString>
#include <QStringList>

namespace varn::windowNames {

// The program's windows, by the names they are shown, found and unloaded by.
inline const QString exam = QStringLiteral("frmVarn");
inline const QString help = QStringLiteral("frmヘルプ");
inline const QString review = QStringLiteral("frm解答解説");
inline const QString history = QStringLiteral("frm成績の記録");
// The pass-line window of a score band, 1 to 6.
inline QString passLine(int band)
{
    return QStringLiteral("frm合格ライン%1").arg(band);
}

// The pass-line window of a paper's own bands.
inline const QString paperPassLine = QStringLiteral("frm合格ライン");

// Every window of the program, in the order Exit unloads them: the exam window, the pass-line
// windows by band, a paper's own, the help window, the review window, the history window.
inline QStringList all()
{
    QStringList names{exam};
    for (const ScoreBand &band : scoreBands)
        names << passLine(band.number);
    names << paperPassLine << help << review << history;
    return names;
}

} // namespace varn::windowNames
