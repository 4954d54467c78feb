// Start, the countdown tick and the time-up chime.
#include "FrmVarn.h"

#include "WindowNames.h"

namespace varn {

void FrmVarn::cmdスタート_Click()
{
    tmr時間->setEnabled(true);
    m_countdown.start();
    lbl秒->setCaption(m_countdown.labelText());
    cmdスタート->setEnabled(false);
    lbl得点->setCaption(QString());
    for (int index = 1; index <= slotCount; ++index)
        pctマル.item(index)->setVisible(false);
    // No review during an attempt.
    m_scored.reset();
    mnuReview->setEnabled(false);
    m_context.windows.unload(windowNames::review);
}

void FrmVarn::tmr時間_Timer()
{
    if (m_countdown.tick(m_context.clock->now().second()))
        lbl秒->setCaption(m_countdown.labelText());

    setChimeFileAndOpen();

    if (lbl秒->caption() == m_countdown.endTestText()) {
        tmr時間->setEnabled(false);
        PlaySound();
    }
}

void FrmVarn::setChimeFileAndOpen()
{
    MMControl1->setPropertyById(MultimediaControl::FileNameProperty,
                                ProgramFolder() + QStringLiteral("Zikan.wav"));
    MMControl1->setPropertyById(MultimediaControl::CommandProperty, QStringLiteral("Open"));
}

void FrmVarn::PlaySound()
{
    MMControl1->setPropertyById(MultimediaControl::CommandProperty, QStringLiteral("Prev"));
    MMControl1->setPropertyById(MultimediaControl::CommandProperty, QStringLiteral("Play"));
}

} // namespace varn
