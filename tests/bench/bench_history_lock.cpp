// Score while another process holds the history's write lock for three seconds, on a real X
// server with a window manager: the exam window's longest event-loop stall, and how soon the
// attempt is in the file once the lock is free. Side by side in one run: the history waiting on
// the GUI thread for the lock (five seconds, as the exam's history once did) and as it is now.
// Usage: bench_history_lock PROGRAM_FOLDER HISTORY_LOCKER
#include "WindowManager.h"
#include "testing/Fakes.h"

#include "FrmVarn.h"
#include "Program.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cstdio>

using namespace varn;

namespace {

constexpr int holdMs = 3000;
constexpr double stallGoalMs = 100;
constexpr double writtenGoalMs = 1000;

int countAttempts(const QString &file)
{
    const QString name = QStringLiteral("bench-reader");
    int rows = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT COUNT(*) FROM attempt")) && query.next())
                rows = query.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

struct Measured {
    double stallMs = 0;    // the longest gap between two turns of the event loop
    double writtenMs = -1; // from the lock's release to the attempt in the file; -1: never
};

Measured measure(const QString &programFolder, const QString &locker, int lockWaitMs)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("varn/history.sqlite"));
    varn::testing::TestEnvironment test;
    Environment environment = test.make(programFolder);
    environment.historyFile = file;
    Program program(environment);
    FrmVarn *form = program.showExamWindow();
    if (!QTest::qWaitForWindowExposed(form))
        std::printf("FAIL: the exam window was never shown\n");
    // One attempt first, so that the file is there for the other process to lock.
    form->cmdスタート_Click();
    form->cmd得点_Click();
    if (lockWaitMs > 0)
        program.history().setLockWait(std::chrono::milliseconds(lockWaitMs));

    QProcess other;
    other.start(locker, {file});
    other.waitForStarted();
    other.write(QByteArray("hold ") + QByteArray::number(holdMs) + '\n');
    QByteArray said;
    while (!said.contains("locked\n") && other.waitForReadyRead(5000))
        said += other.readAllStandardOutput();

    Measured m;
    QElapsedTimer turn;
    turn.start();
    QTimer meter;
    meter.setInterval(5);
    QObject::connect(&meter, &QTimer::timeout, [&] {
        m.stallMs = std::max(m.stallMs, double(turn.nsecsElapsed()) / 1e6);
        turn.restart();
    });
    meter.start();
    QTimer::singleShot(100, form, [&] {
        form->cmdスタート_Click();
        form->cmd得点_Click();
    });
    qint64 writtenAt = 0;
    QElapsedTimer overall;
    overall.start();
    while (overall.elapsed() < holdMs + 4000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (countAttempts(file) == 2) {
            writtenAt = QDateTime::currentMSecsSinceEpoch();
            break;
        }
        QThread::msleep(2);
    }
    // The meter's next turn, which tells a stall that has just ended.
    QTest::qWait(50);
    meter.stop();
    other.waitForFinished(holdMs + 5000);
    said += other.readAllStandardOutput();
    const qsizetype at = said.indexOf("released ");
    if (at >= 0 && writtenAt > 0) {
        const qint64 releasedAt = said.mid(at + 9).trimmed().toLongLong();
        m.writtenMs = double(std::max<qint64>(0, writtenAt - releasedAt));
    }
    return m;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_history_lock PROGRAM_FOLDER HISTORY_LOCKER\n");
        return 2;
    }
    QApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString locker = QString::fromLocal8Bit(argv[2]);

    const WindowManager windowManager;
    if (!windowManager.started()) {
        std::printf("FAIL: openbox did not start\n");
        return 1;
    }

    const Measured before = measure(folder, locker, 5000);
    const Measured now = measure(folder, locker, 0);

    std::printf("history under a lock held %d ms: longest event-loop stall %.0f ms waiting on the "
                "GUI thread (5 s), %.0f ms now (goal < %.0f ms); the attempt in the file %.0f ms "
                "and %.0f ms after the release (goal < %.0f ms)\n",
                holdMs, before.stallMs, now.stallMs, stallGoalMs, before.writtenMs, now.writtenMs,
                writtenGoalMs);
    bool ok = true;
    if (now.stallMs >= stallGoalMs) {
        std::printf("FAIL: the exam window stalled %.0f ms, over %.0f ms\n", now.stallMs,
                    stallGoalMs);
        ok = false;
    }
    if (now.writtenMs < 0 || now.writtenMs >= writtenGoalMs) {
        std::printf("FAIL: the attempt was in the file %.0f ms after the release (goal < %.0f)\n",
                    now.writtenMs, writtenGoalMs);
        ok = false;
    }
    return ok ? 0 : 1;
}
