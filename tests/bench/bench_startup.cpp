// Start-up time and settled memory of the exam window, side by side with a bare Qt window that
// has a menu bar, each in a fresh process, alternating, seven rounds.
// Usage: bench_startup PROGRAM_FOLDER            (runs the comparison)
//        bench_startup --child exam|bare FOLDER  (one measured process)
#include "ProcessFigures.h"

#include "windows/Application.h"
#include "windows/ProgramFolder.h"
#include "windows/WindowRegistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <cstdio>

namespace {

constexpr double startupLimit = 1.3;
constexpr double memoryLimit = 1.5;

int child(int argc, char *argv[], bool exam, const QString &folder)
{
    QApplication app(argc, argv);
    QWidget *window = nullptr;
    if (exam) {
        varn::setApplicationFolderForTesting(folder);
        varn::setUpApplication();
        window = varn::WindowRegistry::instance().show(QStringLiteral("frmVarn"));
    } else {
        auto *bare = new QMainWindow;
        bare->setAttribute(Qt::WA_DeleteOnClose);
        bare->menuBar()
            ->addMenu(QStringLiteral("ゲーム(&G)"))
            ->addAction(QStringLiteral("終了(&Q)"));
        bare->menuBar()
            ->addMenu(QStringLiteral("ヘルプ(&H)"))
            ->addAction(QStringLiteral("バージョン情報(&A)"));
        bare->resize(792, 576);
        bare->show();
        window = bare;
    }
    if (!QTest::qWaitForWindowExposed(window))
        return 1;
    std::printf("shown\n");
    std::fflush(stdout);
    QTest::qWait(1000); // settle
    std::printf("rss %lld\n", residentKiB());
    std::fflush(stdout);
    return 0;
}

struct Run {
    double startupMs = 0;
    qint64 rssKiB = 0;
};

Run measure(const QString &self, const QString &kind, const QString &folder)
{
    QProcess process;
    // The children draw on whatever display this run has (a real X server under xvfb-run, as
    // make bench gives them), or offscreen where there is none.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    QElapsedTimer timer;
    timer.start();
    process.start(self, {QStringLiteral("--child"), kind, folder});
    Run run;
    QByteArray out;
    while (process.waitForReadyRead(20000)) {
        out += process.readAllStandardOutput();
        if (run.startupMs == 0 && out.contains("shown\n"))
            run.startupMs = double(timer.nsecsElapsed()) / 1e6;
        if (out.contains("rss "))
            break;
    }
    process.waitForFinished(20000);
    out += process.readAllStandardOutput();
    const int at = out.indexOf("rss ");
    if (at >= 0)
        run.rssKiB = out.mid(at + 4).trimmed().toLongLong();
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 4 && QByteArray(argv[1]) == "--child")
        return child(argc, argv, QByteArray(argv[2]) == "exam", QString::fromLocal8Bit(argv[3]));
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_startup PROGRAM_FOLDER\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QString folder = QString::fromLocal8Bit(argv[1]);
    std::vector<double> examMs, bareMs, examRss, bareRss;
    measure(self, QStringLiteral("bare"), folder); // warm the file cache for both
    measure(self, QStringLiteral("exam"), folder);
    for (int round = 0; round < 7; ++round) {
        const Run bare = measure(self, QStringLiteral("bare"), folder);
        const Run exam = measure(self, QStringLiteral("exam"), folder);
        bareMs.push_back(bare.startupMs);
        examMs.push_back(exam.startupMs);
        bareRss.push_back(double(bare.rssKiB));
        examRss.push_back(double(exam.rssKiB));
    }
    const double startupRatio = median(examMs) / median(bareMs);
    const double memoryRatio = median(examRss) / median(bareRss);
    std::printf("start-up to window shown: exam %.0f ms, bare %.0f ms (x%.2f, limit x%.1f)\n",
                median(examMs), median(bareMs), startupRatio, startupLimit);
    std::printf("settled memory (RSS): exam %.0f KiB, bare %.0f KiB (x%.2f, limit x%.1f)\n",
                median(examRss), median(bareRss), memoryRatio, memoryLimit);
    const bool ok = startupRatio <= startupLimit && memoryRatio <= memoryLimit;
    std::printf("%s\n", ok ? "within limits" : "FAIL: over a limit");
    return ok ? 0 : 1;
}
