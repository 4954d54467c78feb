// The program folder with one of its files damaged: the chime or the question document missing,
// empty, cut short, of the wrong kind, far too large, a directory, unreadable, or a named pipe.
// Each case runs in a copy of the folder: damage_probe (copied in beside the program, so the
// folder is its program folder) runs one attempt and checks the countdown, the marking and that
// no message box appeared; the real varn, started beside it, must still be up and idle after
// 1.5 s.
#include "testing/DamagedFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using varn::testing::damage;

namespace {

const QString programFolder = QStringLiteral(VARN_PROGRAM_DIR);
const QString probeBinary = QStringLiteral(VARN_PROBE);
const QString chime = QStringLiteral("Zikan.wav");
const QString paper = QStringLiteral("00Varn.tx");

constexpr int aliveAfterMs = 1500;

struct Outcome {
    QString file, damage, probe, program;
};
QList<Outcome> &outcomes()
{
    static QList<Outcome> list;
    return list;
}

QByteArray programFile(const QString &name)
{
    QFile file(QDir(programFolder).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the main thread waits for in the kernel, once it waits for events as an idle event loop
// does (in poll), or what it still waits for after a few seconds. "?" where the kernel does not
// tell.
QString mainThreadWait(qint64 pid)
{
    QString wait;
    QElapsedTimer timer;
    timer.start();
    do {
        QFile wchan(QStringLiteral("/proc/%1/wchan").arg(pid));
        if (!wchan.open(QIODevice::ReadOnly))
            return QStringLiteral("?");
        wait = QString::fromLatin1(wchan.readAll()).trimmed();
        if (wait == QLatin1String("0"))
            return QStringLiteral("?");
        if (wait.contains(QLatin1String("poll")))
            return wait;
        QTest::qWait(50);
    } while (timer.elapsed() < 3000);
    return wait;
}

// Whether the programs, started with prefix, could read the file: a mode of 000 stops neither
// root nor anyone with the capabilities that override file permissions.
int readAsThePrograms(const QStringList &prefix, const QString &path)
{
    const QStringList command =
        prefix + QStringList{QStringLiteral("head"), QStringLiteral("-c1"), path};
    QProcess reader;
    reader.start(command.first(), command.mid(1));
    if (!reader.waitForFinished(5000) || reader.exitStatus() != QProcess::NormalExit)
        return -1;
    return reader.exitCode();
}

} // namespace

class DamagedFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void programCarriesOn_data();
    void programCarriesOn();
    void cleanupTestCase();

private:
    // Under root a mode of 000 stops nobody; the unreadable case runs its programs without the
    // capabilities that override file permissions, as any other user would run them.
    QStringList unprivilegedPrefix;
};

void DamagedFiles::initTestCase()
{
    QVERIFY2(QFile::exists(QDir(programFolder).filePath(QStringLiteral("varn"))),
             qPrintable(programFolder));
    QVERIFY2(QFile::exists(probeBinary), qPrintable(probeBinary));
    if (::geteuid() == 0)
        unprivilegedPrefix = {QStringLiteral("setpriv"),
                              QStringLiteral("--bounding-set=-dac_override,-dac_read_search")};
}

void DamagedFiles::programCarriesOn_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("page"); // what page 0 must show: paper, notice or either

    QTest::newRow("both intact") << chime << "intact"
                                 << "paper";
    const QStringList kinds{QStringLiteral("missing"),       QStringLiteral("empty"),
                            QStringLiteral("first half"),    QStringLiteral("wrong kind"),
                            QStringLiteral("200 MB sparse"), QStringLiteral("directory"),
                            QStringLiteral("unreadable"),    QStringLiteral("named pipe")};
    for (const QString &kind : kinds) {
        QTest::addRow("%s %s", qPrintable(chime), qPrintable(kind)) << chime << kind << "paper";
    }
    for (const QString &kind : kinds + QStringList{QStringLiteral("50 MB text")}) {
        // Half the paper is still HTML, unless the cut falls inside a character.
        const QString page = kind == QLatin1String("first half") ? "either" : "notice";
        QTest::addRow("%s %s", qPrintable(paper), qPrintable(kind)) << paper << kind << page;
    }
}

void DamagedFiles::programCarriesOn()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, page);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir folder(dir.path());
    QVERIFY(folder.mkpath(QStringLiteral("sound")));
    QVERIFY(folder.mkpath(QStringLiteral("zip")));
    for (const QString &name : {QStringLiteral("varn"), QStringLiteral("sound/libvarn-sound.so"),
                                QStringLiteral("zip/libvarn-zip.so"), chime, paper})
        QVERIFY(QFile::copy(QDir(programFolder).filePath(name), folder.filePath(name)));
    QVERIFY(QFile::copy(probeBinary, folder.filePath(QStringLiteral("damage_probe"))));
    // A chime that is text; a question document that is a sound.
    const QByteArray otherKind =
        file == chime ? QByteArray("This is a text file, not a sound.\n") : programFile(chime);
    const QString problem = damage(folder.filePath(file), kind, otherKind);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    QStringList prefix;
    if (kind == QLatin1String("unreadable")) {
        prefix = unprivilegedPrefix;
        const int read = readAsThePrograms(prefix, folder.filePath(file));
        if (read == 0) {
            outcomes() << Outcome{file, kind, QStringLiteral("skipped: still readable"), {}};
            QSKIP("mode 000 does not stop the programs reading the file here");
        }
        QVERIFY2(read > 0, qPrintable(prefix.join(u' ') + QStringLiteral(" cannot run here")));
    }
    const auto start = [&](QProcess &process, const QString &binary) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(folder.path());
        const QStringList command = prefix + QStringList{folder.filePath(binary)};
        process.start(command.first(), command.mid(1));
    };

    QProcess program;
    QProcess probe;
    QElapsedTimer sinceStart;
    sinceStart.start();
    start(program, QStringLiteral("varn"));
    start(probe, QStringLiteral("damage_probe"));
    QVERIFY(program.waitForStarted(5000));
    QVERIFY(probe.waitForStarted(5000));

    const bool probeEnded = probe.waitForFinished(15000);
    if (!probeEnded)
        probe.kill();
    probe.waitForFinished(5000);
    const QString verdict = QString::fromLocal8Bit(probe.readAllStandardOutput()).trimmed();
    const QString probeErrors = QString::fromLocal8Bit(probe.readAllStandardError());

    QTest::qWait(static_cast<int>(qMax<qint64>(0, aliveAfterMs - sinceStart.elapsed())));
    const bool alive = program.state() == QProcess::Running;
    const QString wait = alive ? mainThreadWait(program.processId()) : QString();
    program.kill();
    program.waitForFinished(5000);
    const QString programErrors = QString::fromLocal8Bit(program.readAllStandardError());
    // The dispatcher's reporter writes each run-time error on stderr as "varn: ...".
    const bool reported = programErrors.contains(QLatin1String("varn: "));

    const QString programOutcome =
        !alive ? (program.exitStatus() == QProcess::CrashExit
                      ? QStringLiteral("crashed")
                      : QStringLiteral("ended with status %1").arg(program.exitCode()))
               : QStringLiteral("up after %1 ms, waiting in %2%3")
                     .arg(aliveAfterMs)
                     .arg(wait, reported ? QStringLiteral(", reported an error") : QString());
    outcomes() << Outcome{file, kind + (prefix.isEmpty() ? QString() : QStringLiteral(" *")),
                          probeEnded ? verdict : QStringLiteral("probe hung"), programOutcome};

    QVERIFY2(probeEnded, "the probe did not finish");
    QVERIFY2(probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0,
             qPrintable(verdict + QLatin1Char('\n') + probeErrors));
    if (page != QLatin1String("either"))
        QVERIFY2(verdict.contains(QStringLiteral("page0=") + page), qPrintable(verdict));
    QVERIFY2(alive, qPrintable(programOutcome + QLatin1Char('\n') + programErrors));
    QVERIFY2(!reported, qPrintable(programErrors));
    // Waiting for events, not for a file.
    QVERIFY2(wait == QLatin1String("?") || wait.contains(QLatin1String("poll")),
             qPrintable(programOutcome));
}

void DamagedFiles::cleanupTestCase()
{
    std::printf("\n%-10s %-16s %-58s %s\n", "file", "damage", "probe", "varn");
    for (const Outcome &o : std::as_const(outcomes())) {
        std::printf("%-10s %-16s %-58s %s\n", qPrintable(o.file), qPrintable(o.damage),
                    qPrintable(o.probe), qPrintable(o.program));
    }
    if (!unprivilegedPrefix.isEmpty())
        std::printf("* run as root without CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH (setpriv), "
                    "so that mode 000 denies reading\n");
    std::fflush(stdout);
}

QTEST_GUILESS_MAIN(DamagedFiles)
#include "damaged_files.moc"
