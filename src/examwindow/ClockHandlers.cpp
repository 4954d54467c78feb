// Start, the countdown tick and the time-up chime.
#include "FrmVarn.h"

#include <QInputDialog>

namespace varn {

void FrmVarn::cmdスタート_Click()
{
    // An untimed attempt starts no countdown and shows no time left.
    const bool timed = attempt().timeChoice().has_value();
    tmr時間->setEnabled(timed);
    attempt().start();
    lbl秒->setCaption(timed ? attempt().countdown().labelText() : QString());
    cmdスタート->setEnabled(false);
    lbl得点->setCaption(QString());
    for (int index = 1; index <= attempt().slotCount(); ++index)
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

void FrmVarn::mnuTimeOther_Click()
{
    const ExamTime chosen = attempt().timeChoice();
    bool ok = false;
    const int minutes =
        QInputDialog::getInt(this, QStringLiteral("試験時間"),
                             QStringLiteral("試験時間（%1〜%2分）:")
                                 .arg(examtime::fewestMinutes)
                                 .arg(examtime::mostMinutes),
                             chosen.value_or(paper().minutes.value_or(60)), examtime::fewestMinutes,
                             examtime::mostMinutes, 1, &ok);
    if (ok)
        attempt().setTimeChoice(minutes);
    // Cancelled: the item checked stays the one chosen.
    showTimeChoice();
}

void FrmVarn::showTimeChoice()
{
    const ExamTime chosen = attempt().timeChoice();
    // A number of minutes chosen through その他 that the menu offers checks its item.
    QAction *item = mnuTimeOther;
    for (const auto &[time, offered] : m_timeItems)
        if (time == chosen)
            item = offered;
    item->setChecked(true);
    // A student who listens hears the time chosen with the clock, when it is not the one minute
    // the exam was designed with.
    QString note;
    if (attempt().retake()) {
        // A 解き直し runs for its share of the time chosen, which is told whatever it is.
        const ExamTime limit = retakeTime(chosen, attempt().openSlotCount(), attempt().slotCount());
        note = QStringLiteral("%1 %2").arg(retakeSlotsText(),
                                           limit ? QStringLiteral("試験時間 %1分").arg(*limit)
                                                 : QStringLiteral("時間制限なし"));
    } else if (!chosen) {
        note = QStringLiteral("時間制限なし");
    } else if (*chosen != paper().offeredMinutes().value_or(examtime::designedMinutes)) {
        note = QStringLiteral("試験時間 %1分").arg(*chosen);
    }
    lbl秒->setStatusNote(note);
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
