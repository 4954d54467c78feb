// Papers from files, on a real X server with a window manager: switching the exam window to a
// 36-question paper with 21 figures (the built-in paper's own folder), from the choice to the
// first paint of its question page, side by side with switching back to the built-in paper; and
// `varn --check-paper` on that folder, as a teacher runs it.
// Usage: bench_paper PROGRAM_FOLDER PAPER_FOLDER VARN
#include "WindowManager.h"
#include "testing/Fakes.h"

#include "FrmVarn.h"
#include "PaperLibrary.h"
#include "Program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace varn;

namespace {

constexpr double switchGoalMs = 300;
constexpr double checkGoalMs = 1000;
constexpr int runs = 5;

// Notes the first paint of the question page of an exam window other than the one it began with.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(const QWidget *old) : m_old(old) {}
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            const auto *widget = qobject_cast<QWidget *>(watched);
            const QWidget *view = widget ? widget->parentWidget() : nullptr;
            if (view && view->objectName() == QLatin1String("Scriptlet1") &&
                widget->window() != m_old)
                painted = true;
        }
        return false;
    }

private:
    const QWidget *m_old;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// From the choice to the new window's first paint of its question page.
double switchTo(Program &program, const PaperEntry &entry)
{
    FirstPaint probe(program.examWindow());
    qApp->installEventFilter(&probe);
    QElapsedTimer timer;
    timer.start();
    program.openPaper(entry);
    while (!probe.painted && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    qApp->removeEventFilter(&probe);
    QTest::qWait(200); // the old window goes before the next run
    return probe.painted ? ms : -1;
}

double checkPaperMs(const QString &varn, const QString &paper)
{
    QElapsedTimer timer;
    timer.start();
    QProcess check;
    check.start(varn, {QStringLiteral("--check-paper"), paper});
    if (!check.waitForFinished(10000) || check.exitCode() != 0)
        return -1;
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_paper PROGRAM_FOLDER PAPER_FOLDER VARN\n");
        return 2;
    }
    QApplication app(argc, argv);
    const QString programFolder = QString::fromLocal8Bit(argv[1]);
    const QString paperFolder = QString::fromLocal8Bit(argv[2]);
    const QString varn = QString::fromLocal8Bit(argv[3]);

    const WindowManager windowManager;
    if (!windowManager.started()) {
        std::printf("FAIL: openbox did not start\n");
        return 1;
    }

    varn::testing::TestEnvironment test;
    Program program(test.make(programFolder));
    if (!QTest::qWaitForWindowExposed(program.showExamWindow())) {
        std::printf("FAIL: the exam window was never shown\n");
        return 1;
    }
    const PaperEntry fromFile{QStringLiteral("varn-geography-1-copy"), QStringLiteral("folder"), 36,
                              paperFolder, false};
    std::vector<double> toFile;
    std::vector<double> toBuiltIn;
    toFile.reserve(runs);
    toBuiltIn.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        toFile.push_back(switchTo(program, fromFile));
        toBuiltIn.push_back(switchTo(program, builtInEntry()));
    }
    std::vector<double> checks;
    checks.reserve(runs);
    for (int i = 0; i < runs; ++i)
        checks.push_back(checkPaperMs(varn, paperFolder));

    const double file = median(toFile);
    const double builtIn = median(toBuiltIn);
    const double check = median(checks);
    std::printf("switching paper, to the first paint of its question page (median of %d): "
                "a 36-question paper with 21 figures from its folder %.0f ms, the built-in "
                "paper %.0f ms (goal < %.0f ms)\n",
                runs, file, builtIn, switchGoalMs);
    std::printf("varn --check-paper on that folder (median of %d): %.0f ms (goal < %.0f ms)\n",
                runs, check, checkGoalMs);
    bool ok = true;
    if (*std::min_element(toFile.begin(), toFile.end()) < 0 || file >= switchGoalMs) {
        std::printf("FAIL: switching to the paper took %.0f ms\n", file);
        ok = false;
    }
    if (*std::min_element(checks.begin(), checks.end()) < 0 || check >= checkGoalMs) {
        std::printf("FAIL: --check-paper took %.0f ms\n", check);
        ok = false;
    }
    return ok ? 0 : 1;
}
