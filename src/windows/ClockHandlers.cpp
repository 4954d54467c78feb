// Start, the countdown tick and the time-up chime.
#include "FrmVarn.h"

#include "ClockMath.h"
#include "Program.h"

namespace varn {

void FrmVarn::cmdスタート_Click()
{
    tmr時間->setEnabled(true);
    clockMinutes = 1;
    remainingTime = clockmath::pack(clockHours, clockMinutes, clockSeconds);
    lbl秒->setCaption(clockmath::formatHourMinute(remainingTime));
    cmdスタート->setEnabled(false);
    lbl得点->setCaption(QString());
    for (int index = 1; index <= slotCount; ++index)
        pctマル.item(index)->setVisible(false);
}

void FrmVarn::tmr時間_Timer()
{
    if (clockmath::isCountedTick(m_program.environment().clock->now().second())) {
        if (clockSeconds == 0) {
            clockMinutes = static_cast<qint16>(clockMinutes - 1);
            clockSeconds = 0;
        }
        remainingTime = clockmath::pack(clockHours, clockMinutes, clockSeconds);
        lbl秒->setCaption(clockmath::formatHourMinute(remainingTime));
    }

    setChimeFileAndOpen();

    if (lbl秒->caption() == clockmath::formatNumberColon(remainingTime)) {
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
