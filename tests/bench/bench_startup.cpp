// Start-up time and settled memory of the exam window, side by side with a bare Qt main window
// with a menu bar and a label, each a fresh process, alternating, sixteen rounds of which the
// first is dropped. Times run from starting the process to the window being mapped and viewable
// on the X server, and to its first paint. Run on a real X server; the benchmark brings its own
// window manager (openbox). Usage: bench_startup EXAM_PROGRAM BARE_PROGRAM PROGRAM_FOLDER
#include "ProcessFigures.h"
#include "WindowManager.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// The goals, as ratios to the bare window: to mapped and to first paint, and the settled memory.
constexpr double startupLimit = 1.20;
constexpr double memoryLimit = 1.22;
constexpr double interactionLimitMs = 16.0;
constexpr int rounds = 16;

struct Run {
    double mappedMs = 0;
    double paintedMs = 0;
    double rssKiB = 0;
    QStringList lines;
};

Run measure(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Neither has a session bus: the exam program asks for none where the desktop has none, and
    // a bare Qt program would otherwise spend its start-up launching one.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const long long started = monotonicNs();
    process.start(program, arguments);
    process.waitForFinished(60000);
    Run run;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const auto since = [&] {
            return double(line.mid(line.indexOf(' ') + 1).toLongLong() - started) / 1e6;
        };
        if (line.startsWith("mapped "))
            run.mappedMs = since();
        else if (line.startsWith("painted "))
            run.paintedMs = since();
        else if (line.startsWith("rss "))
            run.rssKiB = line.mid(4).toDouble();
        else if (!line.isEmpty())
            run.lines << QString::fromUtf8(line);
    }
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
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_startup EXAM_PROGRAM BARE_PROGRAM PROGRAM_FOLDER\n");
        return 2;
    }
    const QString exam = QString::fromLocal8Bit(argv[1]);
    const QString bare = QString::fromLocal8Bit(argv[2]);
    const QString folder = QString::fromLocal8Bit(argv[3]);

    std::optional<WindowManager> windowManager;
    windowManager.emplace();
    if (!windowManager->started()) {
        std::printf("FAIL: openbox did not start\n");
        return 1;
    }

    std::vector<double> examMapped, bareMapped, examPainted, barePainted, examRss, bareRss;
    QStringList interactions;
    for (int round = 0; round < rounds; ++round) {
        const Run b = measure(bare, {});
        const Run e = measure(exam, {folder});
        if (b.paintedMs <= 0 || e.paintedMs <= 0 || b.rssKiB <= 0 || e.rssKiB <= 0) {
            std::printf("FAIL: a window never showed (round %d)\n", round + 1);
            return 1;
        }
        if (round == 0) {
            interactions = e.lines; // the first round's: nothing is in the file cache twice
            continue;               // the first round warms the file cache for both
        }
        bareMapped.push_back(b.mappedMs);
        examMapped.push_back(e.mappedMs);
        barePainted.push_back(b.paintedMs);
        examPainted.push_back(e.paintedMs);
        bareRss.push_back(b.rssKiB);
        examRss.push_back(e.rssKiB);
    }
    windowManager.reset();

    const double mappedRatio = median(examMapped) / median(bareMapped);
    const double paintedRatio = median(examPainted) / median(barePainted);
    const double memoryRatio = median(examRss) / median(bareRss);
    std::printf("start-up to mapped: exam %.1f ms, bare %.1f ms (x%.2f, goal x%.2f)\n",
                median(examMapped), median(bareMapped), mappedRatio, startupLimit);
    std::printf("start-up to first paint: exam %.1f ms, bare %.1f ms (x%.2f, goal x%.2f)\n",
                median(examPainted), median(barePainted), paintedRatio, startupLimit);
    std::printf(
        "settled memory (RSS 1 s after): exam %.0f KiB, bare %.0f KiB (x%.2f, goal x%.2f)\n",
        median(examRss), median(bareRss), memoryRatio, memoryLimit);
    bool ok = true;
    const auto goal = [&ok](const char *what, double ratio, double limit) {
        if (ratio > limit) {
            std::printf("FAIL: %s x%.2f, over x%.2f\n", what, ratio, limit);
            ok = false;
        }
    };
    goal("start-up to mapped", mappedRatio, startupLimit);
    goal("start-up to first paint", paintedRatio, startupLimit);
    goal("settled memory", memoryRatio, memoryLimit);
    for (const QString &line : interactions) {
        std::printf("%s\n", qPrintable(line));
        const double ms = line.section(QLatin1Char(' '), -2, -2).toDouble();
        if (line.endsWith(QLatin1String(" ms")) && ms > interactionLimitMs) {
            std::printf("FAIL: over %.0f ms\n", interactionLimitMs);
            ok = false;
        }
    }
    std::printf("%s\n", ok ? "within the goals" : "FAIL: a goal is missed");
    return ok ? 0 : 1;
}
