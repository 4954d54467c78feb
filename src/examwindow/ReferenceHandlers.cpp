// Pass-rate and the menu items: the windows that open beside the exam window, and Exit.
#include "FrmVarn.h"

#include "ReferenceWindows.h"
#include "ScoreBand.h"
#include "WindowNames.h"

namespace varn {

void FrmVarn::cmd合格率_Click()
{
    if (!isDesigned()) {
        // A paper's own bands, by the total marked; a paper without them has the button
        // disabled.
        if (!attempt().lastMarking() || lbl得点->caption().isEmpty() ||
            !passLineFor(paper().passLines, attempt().lastMarking()->marking.total))
            return;
        // A window of the band reached now, not of the one shown before.
        m_context.windows.unload(windowNames::paperPassLine);
        m_context.windows.show(windowNames::paperPassLine);
        return;
    }
    const QString text = lbl得点->caption();
    if (text.isEmpty())
        return;
    const std::optional<ScoreBand> band = bandForLabel(text.toStdString());
    if (!band)
        return;
    m_context.windows.show(windowNames::passLine(band->number));
}

void FrmVarn::mnuAbout_Click()
{
    m_context.windows.show(windowNames::help);
}

void FrmVarn::mnuReview_Click()
{
    // The review is made from the attempt's marking as it opens, and kept up to date by it.
    if (attempt().lastMarking() && m_context.showReview)
        m_context.showReview();
}

void FrmVarn::mnuHistory_Click()
{
    if (m_context.showHistory)
        m_context.showHistory();
}

void FrmVarn::mnuPaper_Click()
{
    // Another paper is another attempt: chosen between attempts, never while the clock runs.
    if (mnuPaper->isEnabled() && m_context.choosePaper)
        m_context.choosePaper();
}

void FrmVarn::mnuExit_Click()
{
    // The exam window first, the handler running on after it; then the others in their order.
    for (const QString &name : windowNames::all())
        m_context.windows.unload(name);
}

} // namespace varn
