// Start-up with a remembered paper, on a real X server with a window manager: the exam window
// opens at the built-in paper while the paper the student chose last time is read, then shows
// that paper, which here is a copy of the built-in paper's folder under another id in the
// user's papers folder (36 slots, 21 figures, laid out as a paper from a file). What is measured
// is the GUI thread's longest stall, from the first turn of its event loop until the remembered
// paper's window has been painted and its question text laid out, in fresh processes; the goal
// is no stall of 100 ms or more.
// Usage: bench_remembered_paper PROGRAM_FOLDER PAPER_FOLDER
// Each run is this program again: bench_remembered_paper --run PROGRAM_FOLDER SETTINGS_FILE ID
#include "ProcessFigures.h"
#include "WindowManager.h"

#include "FrmVarn.h"
#include "PaperLibrary.h"
#include "Program.h"
#include "Session.h"
#include "Settings.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double stallGoalMs = 100;
constexpr int rounds = 8; // the first warms the file cache and is not counted
// How long the meter goes on after the first paint: the question text is laid out just after.
constexpr int afterPaintMs = 300;

const QString paperId = QStringLiteral("remembered-copy");

// Stops the run once the exam window of the remembered paper has painted, and the meter has
// had time to see what followed.
class ShownProbe : public QObject {
public:
    ShownProbe(const varn::Program &program, const QWidget *first, std::function<void()> shown)
        : m_program(program), m_first(first), m_shown(std::move(shown))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || m_done || !watched->isWidgetType())
            return false;
        const QWidget *window = static_cast<QWidget *>(watched)->window();
        if (window != m_first && window == m_program.examWindow() &&
            m_program.paper()->id == paperId) {
            m_done = true;
            // After this paint, and the layout it leaves for the next turn of the loop.
            QTimer::singleShot(0, this, [this] { m_shown(); });
        }
        return false;
    }

private:
    const varn::Program &m_program;
    const QWidget *m_first;
    std::function<void()> m_shown;
    bool m_done = false;
};

// One start of the program with the paper remembered in settingsFile: prints "firstturn MS",
// "shown MS" and "stall MS", each from the QApplication's making.
int runOnce(int argc, char *argv[])
{
    varn::useOnlyAnExistingSessionBus();
    QApplication app(argc, argv);
    varn::presentApplication();
    QElapsedTimer sinceApp;
    sinceApp.start();
    QElapsedTimer turn;
    turn.start();
    double firstTurnMs = -1;
    double stallMs = 0;
    QTimer meter;
    meter.setInterval(5);
    QObject::connect(&meter, &QTimer::timeout, [&] {
        const double gap = double(turn.nsecsElapsed()) / 1e6;
        if (firstTurnMs < 0)
            firstTurnMs = double(sinceApp.nsecsElapsed()) / 1e6; // the window built and shown
        else
            stallMs = std::max(stallMs, gap);
        turn.restart();
    });
    meter.start();

    varn::Environment environment = varn::Environment::system(QString::fromLocal8Bit(argv[2]));
    environment.settingsFile = QString::fromLocal8Bit(argv[3]);
    varn::Program program(std::move(environment));
    const QWidget *first = program.showExamWindow();
    double shownMs = -1;
    ShownProbe probe(program, first, [&] {
        shownMs = double(sinceApp.nsecsElapsed()) / 1e6;
        QTimer::singleShot(afterPaintMs, &app, [&] {
            std::printf("firstturn %.1f\nshown %.1f\nstall %.1f\n", firstTurnMs, shownMs, stallMs);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    });
    app.installEventFilter(&probe);
    QTimer::singleShot(20000, &app, [] { QCoreApplication::exit(1); });
    return QApplication::exec();
}

// The built-in paper's folder copied under another id: a paper of the user's.
bool copyPaper(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
            return false;
    }
    QFile json(QDir(to).filePath(QStringLiteral("paper.json")));
    if (!json.open(QIODevice::ReadWrite))
        return false;
    QJsonObject paper = QJsonDocument::fromJson(json.readAll()).object();
    paper.insert(QStringLiteral("id"), paperId);
    json.resize(0);
    return json.write(QJsonDocument(paper).toJson()) > 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 5 && QByteArray(argv[1]) == "--run")
        return runOnce(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_remembered_paper PROGRAM_FOLDER PAPER_FOLDER\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QString programFolder = QString::fromLocal8Bit(argv[1]);

    // The student's folders, the test's own: the paper in the papers folder, and varn.conf
    // remembering it.
    QTemporaryDir home;
    const QString data = home.filePath(QStringLiteral("data"));
    const QString config = home.filePath(QStringLiteral("config"));
    const QString paper = data + QStringLiteral("/varn/papers/") + paperId;
    const QString settings = config + QStringLiteral("/varn/varn.conf");
    if (!copyPaper(QString::fromLocal8Bit(argv[2]), paper) ||
        !varn::rememberPaper(varn::Settings(settings),
                             {paperId, QStringLiteral("地理 模擬試験"), 36, paper, false})) {
        std::printf("FAIL: the remembered paper could not be set up in %s\n",
                    qPrintable(home.path()));
        return 1;
    }

    const WindowManager windowManager;
    if (!windowManager.started()) {
        std::printf("FAIL: openbox did not start\n");
        return 1;
    }
    std::vector<double> stalls, shown, firstTurns;
    for (int round = 0; round < rounds; ++round) {
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), data);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        run.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--run"), programFolder, settings, paperId});
        run.waitForFinished(30000);
        double stall = -1, shownMs = -1, firstTurn = -1;
        for (const QByteArray &line : run.readAllStandardOutput().split('\n')) {
            const double value = line.mid(line.indexOf(' ') + 1).toDouble();
            if (line.startsWith("stall "))
                stall = value;
            else if (line.startsWith("shown "))
                shownMs = value;
            else if (line.startsWith("firstturn "))
                firstTurn = value;
        }
        if (run.exitCode() != 0 || stall < 0) {
            std::printf("FAIL: the remembered paper was never shown (run %d)\n", round + 1);
            return 1;
        }
        if (round == 0)
            continue;
        stalls.push_back(stall);
        shown.push_back(shownMs);
        firstTurns.push_back(firstTurn);
    }

    const double stall = median(stalls);
    std::printf("start-up with a remembered paper of 36 slots and 21 figures (median of %zu "
                "starts): the window at the built-in paper after %.0f ms, the remembered paper "
                "shown after %.0f ms; longest GUI stall meanwhile %.0f ms, worst run %.0f ms "
                "(goal < %.0f ms)\n",
                stalls.size(), median(firstTurns), median(shown), stall,
                *std::max_element(stalls.begin(), stalls.end()), stallGoalMs);
    if (stall >= stallGoalMs) {
        std::printf("FAIL: the GUI stalled %.0f ms\n", stall);
        return 1;
    }
    return 0;
}
