// Pass-rate and the menu items: the windows that open beside the exam window, and Exit.
#include "windows/FrmVarn.h"

#include "ScoreBand.h"

#include "windows/WindowRegistry.h"

namespace varn {

void FrmVarn::cmd合格率_Click()
{
    const QString text = lbl得点->caption();
    if (text.isEmpty())
        return;
    const std::optional<ScoreBand> band = bandForLabel(text);
    if (!band)
        return;
    WindowRegistry::instance().show(band->windowName());
}

void FrmVarn::mnuAbout_Click()
{
    WindowRegistry::instance().show(QStringLiteral("frmヘルプ"));
}

void FrmVarn::mnuExit_Click()
{
    WindowRegistry &registry = WindowRegistry::instance();
    registry.unload(QStringLiteral("frmVarn"));
    for (int band = 1; band <= 6; ++band)
        registry.unload(QStringLiteral("frm合格ライン%1").arg(band));
    registry.unload(QStringLiteral("frmヘルプ"));
}

} // namespace varn
