#include "Application.h"

#include "reference/ReferenceWindows.h"

#include <QFont>

namespace varn {

void setUpApplication()
{
    // The windows name their fonts as the paper was designed; IPA's gothics share their metrics.
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"), {QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), {QStringLiteral("IPAPGothic")});
    registerProgramWindows();
}

} // namespace varn
