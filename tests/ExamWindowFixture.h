#pragma once

// Shared by the widget tests: the exam window opened through the registry, a fake local clock,
// a recording sound device and a recorder for run-time errors.

#include "clock/LocalClock.h"
#include "windows/Application.h"
#include "windows/Dispatcher.h"
#include "windows/FrmVarn.h"
#include "windows/MultimediaControl.h"
#include "windows/ProgramFolder.h"
#include "windows/WindowRegistry.h"

#include <QApplication>
#include <QTest>

namespace varn::testing {

class FakeClock : public LocalClock {
public:
    QTime time{10, 0, 0};
    QTime now() const override { return time; }
};

class RecordingDevice : public SoundDevice {
public:
    QStringList calls;
    void open(const QString &path) override { calls << QStringLiteral("Open ") + path; }
    void rewind() override { calls << QStringLiteral("Prev"); }
    void play() override { calls << QStringLiteral("Play"); }
};

inline QList<RuntimeError> &reportedErrors()
{
    static QList<RuntimeError> errors;
    return errors;
}

inline void setUpOnce()
{
    static const bool done = [] {
        setUpApplication();
        Dispatcher::setReporter([](const RuntimeError &e) { reportedErrors() << e; });
        return true;
    }();
    Q_UNUSED(done);
}

inline const QStringList &programWindowNames()
{
    static const QStringList names{
        QStringLiteral("frmVarn"),        QStringLiteral("frm合格ライン1"),
        QStringLiteral("frm合格ライン2"), QStringLiteral("frm合格ライン3"),
        QStringLiteral("frm合格ライン4"), QStringLiteral("frm合格ライン5"),
        QStringLiteral("frm合格ライン6"), QStringLiteral("frmヘルプ")};
    return names;
}

inline void closeAllWindows()
{
    for (const QString &name : programWindowNames())
        WindowRegistry::instance().unload(name);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    reportedErrors().clear();
    setApplicationFolderForTesting(QString());
}

// The exam window as the program opens it, with the fake clock and recording device fitted.
struct ExamWindow {
    FrmVarn *form = nullptr;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    RecordingDevice *device = nullptr;

    explicit ExamWindow(bool recordSound = true)
    {
        setUpOnce();
        form = static_cast<FrmVarn *>(WindowRegistry::instance().show(QStringLiteral("frmVarn")));
        form->setLocalClock(clock);
        if (recordSound) {
            auto recorder = std::make_unique<RecordingDevice>();
            device = recorder.get();
            form->MMControl1->setDevice(std::move(recorder));
        }
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }

    void clickTab(TabbedDialog *tabs, int index)
    {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }

    // Shows the slot's page by its tab, then clicks the box as the student would.
    void click(int slot, int box)
    {
        clickTab(form->SSTab1, slot - 1);
        CheckBox *b = form->chkVarn(slot).item(box);
        QVERIFY(b->isVisible());
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }

    void press(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    // One tick of the clock, at the given local time.
    void tickAt(const QTime &time)
    {
        clock->time = time;
        Dispatcher::run([this] { form->tmr時間_Timer(); });
    }

    QList<int> visibleMarks() const
    {
        QList<int> marks;
        for (int n = 1; n <= FrmVarn::slotCount; ++n) {
            if (!form->pctマル.item(n)->isHidden())
                marks << n;
        }
        return marks;
    }
};

} // namespace varn::testing
