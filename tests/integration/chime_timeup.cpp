// Runs one countdown to its time-up in the real exam window, with the real multimedia control,
// then keeps the event loop going while the chime plays. Used by chime_heard.sh.
// Usage: chime_timeup PROGRAM_FOLDER SECONDS_TO_PLAY
#include "FrmVarn.h"
#include "LocalClock.h"
#include "Program.h"
#include "ProgramFolder.h"
#include "testing/Fakes.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const int playSeconds = QByteArray(argv[2]).toInt();
    // The real sound device, playing the chime of the given folder, on a clock that steps.
    auto clock = std::make_shared<varn::testing::FakeClock>(QTime(12, 30, 55));
    varn::Environment environment = varn::Environment::system(QString::fromLocal8Bit(argv[1]));
    environment.clock = clock;
    varn::Program program(environment);
    varn::FrmVarn *form = program.showExamWindow();
    form->cmdスタート->click();

    // Five ticks, a second apart as the timer gives them: 56, 57, 58, 59 and the counted 0.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        clock->time = clock->time.addSecs(1);
        form->tmr時間_Timer();
        if (++ticks == 5) {
            ticker.stop();
            std::printf("time-up: label %s, timer %s\n", qPrintable(form->lbl秒->caption()),
                        form->tmr時間->isEnabled() ? "running" : "stopped");
            std::fflush(stdout);
            QTimer::singleShot(playSeconds * 1000, &app, [&] {
                QCoreApplication::exit(form->lbl秒->caption() == QStringLiteral("0:00") ? 0 : 1);
            });
        }
    });
    ticker.start(1000);
    return QApplication::exec();
}
