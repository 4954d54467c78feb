// The exam window as the program opens it, for the start-up benchmark. After the start-up
// figures it times the first use of each part a student reaches: Start, the first tick with its
// chime, every page of both tab controls, and Pass-rate. Usage: bench_exam_window FOLDER
#include "StartupProbe.h"

#include "FrmVarn.h"
#include "Program.h"
#include "Session.h"

#include <QApplication>
#include <QElapsedTimer>

namespace {

double timed(const std::function<void()> &step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1e6;
}

void firstInteractions(const varn::Program &program, varn::FrmVarn *form)
{
    // Each step ends when what it changed is on the screen.
    auto settle = [form] {
        QCoreApplication::processEvents();
        form->repaint();
    };
    std::printf("first Start press %.2f ms\n", timed([&] {
                    form->cmdスタート->click();
                    settle();
                }));
    std::printf("first tick with its chime %.2f ms\n", timed([&] {
                    program.dispatcher().run([form] { form->tmr時間_Timer(); });
                    settle();
                }));
    for (varn::TabbedDialog *tabs : {form->stbVarn, form->SSTab1}) {
        double worst = 0;
        int worstPage = 0;
        for (int page = 1; page < tabs->count(); ++page) {
            const double ms = timed([&] {
                tabs->setCurrentIndex(page);
                settle();
            });
            if (ms > worst) {
                worst = ms;
                worstPage = page;
            }
        }
        std::printf("first visit of a page of %s, slowest (page %d) %.2f ms\n",
                    qPrintable(tabs->objectName()), worstPage, worst);
    }
    form->cmd得点->click();
    std::printf("first Pass-rate press %.2f ms\n", timed([&] {
                    form->cmd合格率->click();
                    QCoreApplication::processEvents();
                }));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2)
        return 2;
    varn::useOnlyAnExistingSessionBus();
    QApplication app(argc, argv);
    varn::presentApplication();
    // As the program has it, its files and sound module in the given folder.
    varn::Program program(varn::Environment::system(QString::fromLocal8Bit(argv[1])));
    varn::FrmVarn *form = nullptr;
    StartupProbe probe([&] { firstInteractions(program, form); });
    form = program.showExamWindow();
    return QApplication::exec();
}
