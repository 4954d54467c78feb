// Start, the countdown tick and the time-up chime.
#include "FrmVarn.h"

namespace varn {

void FrmVarn::cmdスタート_Click()
{
    tmr時間->setEnabled(true);
    attempt().start();
    lbl秒->setCaption(attempt().countdown().labelText());
    cmdスタート->setEnabled(false);
    lbl得点->setCaption(QString());
    for (int index = 1; index <= slotCount; ++index)
        pctマル.item(index)->setVisible(false);
}

void FrmVarn::tmr時間_Timer()
{
    if (attempt().tick(m_context.clock->now().second()))
        lbl秒->setCaption(attempt().countdown().labelText());

    setChimeFileAndOpen();

    if (lbl秒->caption() == attempt().countdown().endTestText()) {
        tmr時間->setEnabled(false);
        PlaySound();
        attempt().timeRanOut();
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
