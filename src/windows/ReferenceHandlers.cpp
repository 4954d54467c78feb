// Pass-rate and the menu items: the windows that open beside the exam window, and Exit.
#include "FrmVarn.h"

#include "Program.h"
#include "ScoreBand.h"
#include "WindowNames.h"

namespace varn {

void FrmVarn::cmd合格率_Click()
{
    const QString text = lbl得点->caption();
    if (text.isEmpty())
        return;
    const std::optional<ScoreBand> band = bandForLabel(text);
    if (!band)
        return;
    m_program.windows().show(windowNames::passLine(band->number));
}

void FrmVarn::mnuAbout_Click()
{
    m_program.windows().show(windowNames::help);
}

void FrmVarn::mnuExit_Click()
{
    WindowRegistry &windows = m_program.windows();
    windows.unload(windowNames::exam);
    for (const ScoreBand &band : scoreBands)
        windows.unload(windowNames::passLine(band.number));
    windows.unload(windowNames::help);
}

} // namespace varn
