// The cost of one clock tick that does not count, with its "Open" of the same chime file, and
// whether memory and open files stay flat over 100,000 ticks; and the intervals between the
// timer's own ticks after Start, as the event loop delivers them.
// Usage: bench_tick PROGRAM_FOLDER
#include "ProcessFigures.h"

#include "Dispatcher.h"
#include "FrmVarn.h"
#include "LocalClock.h"
#include "Program.h"
#include "ProgramFolder.h"
#include "testing/Fakes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr double limitMicroseconds = 50.0;
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_tick PROGRAM_FOLDER\n");
        return 2;
    }
    // The real chime of the program folder; a clock that stands at a second that never counts.
    varn::Environment environment = varn::Environment::system(QString::fromLocal8Bit(argv[1]));
    environment.clock = std::make_shared<varn::testing::FakeClock>(QTime(14, 20, 31));
    varn::Program program(environment);
    varn::FrmVarn *form = program.showExamWindow();

    // The clock's timer as it runs: the first ticks after Start, each one second apart.
    QElapsedTimer sinceStart;
    QStringList intervals;
    qint64 last = 0;
    QEventLoop waiting;
    const auto counter = QObject::connect(form->tmr時間, &QTimer::timeout, [&] {
        const qint64 now = sinceStart.elapsed();
        intervals << QString::number(now - last);
        last = now;
        if (intervals.size() == 6)
            waiting.quit();
    });
    sinceStart.start();
    form->cmdスタート_Click();
    waiting.exec();
    QObject::disconnect(counter);
    std::printf("timer ticks after Start, ms apart: %s\n", qPrintable(intervals.join(u' ')));
    form->cmd得点_Click();

    form->cmdスタート_Click();
    form->tmr時間->setEnabled(false); // the benchmark delivers the ticks itself

    auto tick = [&program, form] { program.dispatcher().run([form] { form->tmr時間_Timer(); }); };
    for (int i = 0; i < 200; ++i)
        tick();
    QCoreApplication::processEvents();

    // Batches of 1,000 ticks; the median batch says what one tick costs.
    std::vector<double> perTick;
    for (int batch = 0; batch < 30; ++batch) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 1000; ++i)
            tick();
        perTick.push_back(double(timer.nsecsElapsed()) / 1000.0 / 1000.0);
    }
    std::sort(perTick.begin(), perTick.end());
    const double median = perTick[perTick.size() / 2];

    // The first run of ticks lets the allocator and Qt's caches settle; the second must not grow.
    auto runTicks = [&tick] {
        for (int i = 0; i < 100000; ++i) {
            tick();
            if (i % 1000 == 0)
                QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
    };
    const qint64 rssStart = residentKiB();
    runTicks();
    const qint64 rssBefore = residentKiB();
    const int fdsBefore = openDescriptors();
    runTicks();
    const qint64 rssAfter = residentKiB();
    const int fdsAfter = openDescriptors();

    std::printf("tick (not counted, with Open of the same file): median %.2f us, best %.2f us\n",
                median, perTick.front());
    std::printf("100000 ticks to settle: RSS %lld -> %lld KiB\n", rssStart, rssBefore);
    std::printf("100000 ticks more: RSS %lld -> %lld KiB, open files %d -> %d, label %s\n",
                rssBefore, rssAfter, fdsBefore, fdsAfter, qPrintable(form->lbl秒->caption()));

    bool ok = true;
    if (median >= limitMicroseconds) {
        std::printf("FAIL: a tick costs %.2f us, over %.0f us\n", median, limitMicroseconds);
        ok = false;
    }
    if (rssAfter - rssBefore > 256) {
        std::printf("FAIL: memory grew by %lld KiB\n", rssAfter - rssBefore);
        ok = false;
    }
    if (fdsAfter != fdsBefore) {
        std::printf("FAIL: open files went from %d to %d\n", fdsBefore, fdsAfter);
        ok = false;
    }
    return ok ? 0 : 1;
}
