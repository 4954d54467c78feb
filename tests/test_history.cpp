// The history of attempts in real SQLite files in a temporary folder: what a record keeps, the
// files it is handed (damaged, foreign, newer), two copies writing at once, a copy killed
// part-way, and the CSV.
#include "Attempt.h"
#include "AttemptRecord.h"
#include "History.h"
#include "HistoryCsv.h"
#include "PendingAttempts.h"
#include "Statistics.h"
#include "testing/DesignedRecord.h"
#include "testing/FakeClock.h"
#include "testing/HeldLock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

using namespace varn;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(varn::RetakeKind)

namespace {

// The built-in paper's id, which its attempts are kept under.
const QString builtInPaperId = QStringLiteral("varn-geography-1");

// A sample attempt: slot n right when n is in `right`, its points as the test's own key says.
// Points of the paper's slots, transcribed: 3 unless listed as 2.
int pointsOf(int slot)
{
    static const QList<int> twoPoints{6, 9, 19, 24, 29, 30, 31, 35};
    return twoPoints.contains(slot) ? 2 : 3;
}

AttemptRecord madeAttempt(const QString &key, const QList<int> &right, const QDateTime &scoredAt,
                          std::optional<int> limit = 60, std::optional<qint64> used = 1500)
{
    AttemptRecord record = testing::designedRecord();
    record.key = key;
    record.scoredAt = scoredAt;
    if (used)
        record.startedAt = scoredAt.addSecs(-*used);
    record.timeLimit = limit;
    record.timeUsed = used;
    for (int n = 1; n <= 36; ++n) {
        SlotRecord &slot = record.slots[std::size_t(n - 1)];
        // Wrong answers with two boxes ticked, or none at all in every fifth slot.
        slot.ticked = right.contains(n) ? QList<int>{2}
                      : n % 5 == 0      ? QList<int>{}
                                        : QList<int>{1, 3};
        slot.scored = right.contains(n);
        slot.points = slot.scored ? pointsOf(n) : 0;
        slot.lastChange = used ? std::optional<qint64>(n * 10) : std::nullopt;
        record.total += slot.points;
        // The sections, transcribed: slots 1-7, 8-14, 15-21, 22-28, 29-36.
        record.sections[std::size_t(std::min((n - 1) / 7, 4))] += slot.points;
    }
    return record;
}

// The designed paper's identity, as the first version's files hold it.
QString designedIdentity()
{
    return paperIdentity(builtInKey());
}

// A paper of its own: two slots a section, each of four boxes with box 1 right and 5 points,
// tabs "S-n" and sections 第1部, 第2部 …
struct SmallPaper {
    std::shared_ptr<const AnswerKey> key;
    std::shared_ptr<const PaperOutline> paper;
};

SmallPaper smallKey(int sections, const QString &id, const QString &title)
{
    std::vector<AnswerSlot> slots;
    std::vector<KeySection> parts;
    QStringList tabs;
    QStringList titles;
    for (int s = 1; s <= sections; ++s) {
        parts.push_back({s, 2 * s - 1, 2 * s});
        titles << QStringLiteral("第%1部").arg(s);
        for (int n = 2 * s - 1; n <= 2 * s; ++n) {
            slots.push_back({n, 4, 4, 1, 5});
            tabs << QStringLiteral("%1-%2").arg(s).arg(n);
        }
    }
    auto key = std::make_shared<const AnswerKey>(slots, parts);
    auto paper = std::make_shared<const PaperOutline>(outlineOf(*key, id, title, tabs, titles));
    return {std::move(key), std::move(paper)};
}

// An attempt at the paper, scored with the first and the last slot right.
AttemptRecord scoredAt(const SmallPaper &small, const QString &name)
{
    auto clock = std::make_shared<testing::FakeClock>();
    Attempt attempt(clock, small.key, small.paper);
    attempt.start();
    attempt.setTicked(1, 1, true);
    attempt.setTicked(small.key->slotCount(), 1, true);
    attempt.setTicked(2, 3, true);
    clock->time = clock->time.addSecs(90);
    attempt.score();
    return recordOf(attempt, name);
}

// The first row of a query as text, its columns joined by commas.
QString rowOf(const QString &path, const QString &sql)
{
    const QString name = QStringLiteral("row-%1").arg(path);
    QStringList row;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(sql) && query.next()) {
                for (int c = 0; c < query.record().count(); ++c)
                    row << query.value(c).toString();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return row.join(QLatin1Char(','));
}

QList<int> range(int from, int to)
{
    QList<int> slots;
    for (int n = from; n <= to; ++n)
        slots << n;
    return slots;
}

const QDateTime noon(QDate(2026, 12, 13), QTime(12, 0, 0));

// Writes a history the way another tool would: tables of its own, or ours under another version.
void writeDatabase(const QString &path, const QStringList &statements)
{
    const QString name = QStringLiteral("writer-%1").arg(path);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        for (const QString &statement : statements)
            QVERIFY2(query.exec(statement), qPrintable(statement));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

int countRows(const QString &path, const QString &sql)
{
    const QString name = QStringLiteral("reader-%1").arg(path);
    int rows = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(sql) && query.next())
                rows = query.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Nothing moved aside, nothing only read, nothing lost, nothing waiting.
bool allWell(const History &history)
{
    const HistoryStatus &status = history.status();
    return status.movedAsideTo.isEmpty() && !status.newerVersion && !status.lostAttempt &&
           history.waiting().empty();
}

QStringList asideFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("history.sqlite.broken-*")}, QDir::Files);
}

} // namespace

class TestHistory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A connection closed while a query of it lives loses that query: Qt says so, and it fails
    // the test.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("still in use"))); }
    void recordsAndReadsBack();
    void aSecondScoreUpdatesItsAttempt();
    void openedOnlyWhenNeededAndPrivate();
    void removes();
    void otherPapersAreKeptApart();
    void damagedFiles_data();
    void damagedFiles();
    void twoCopiesRecordAtOnce();
    void killedWhileWritingLeavesEarlierAttemptsWhole();
    void slotRatesWeakestFirst();
    void csv();
    void exportsEmptyAndFull();
    void heldLock_data();
    void heldLock();
    void refusedStatementLeavesTheFileAsItWas_data();
    void refusedStatementLeavesTheFileAsItWas();
    void waitingAtExitIsWrittenAtTheNextRun();
    void versionOneFileIsRead();
    void paperOfAnySize_data();
    void paperOfAnySize();
    void papersAreSummed();
    void csvOfSeveralPapers();
    void retakeIsKeptWithItsKindAndOrigin_data();
    void retakeIsKeptWithItsKindAndOrigin();
    void versionTwoFileIsUpgraded();
    void ratesCountFullAttemptsOnly();
    void csvTellsRetakesAndUnsure();
};

void TestHistory::recordsAndReadsBack()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("varn/history.sqlite"));
    History history(file);
    AttemptRecord timed = madeAttempt(QStringLiteral("a"), range(1, 30), noon);
    timed.timedOut = true;
    AttemptRecord untimed =
        madeAttempt(QStringLiteral("b"), {}, noon.addDays(1), std::nullopt, std::nullopt);
    QVERIFY(history.record(timed));
    QVERIFY(history.record(untimed));
    QVERIFY(timed.id > 0 && untimed.id > 0 && timed.id != untimed.id);

    // Newest first, everything as it was recorded; the summary leaves the slots out.
    const std::vector<AttemptRecord> stored = history.paperAttempts(builtInPaperId, true).value;
    QCOMPARE(stored.size(), std::size_t(2));
    QCOMPARE(stored[0], untimed);
    QCOMPARE(stored[1], timed);
    QVERIFY(!stored[0].startedAt);
    QCOMPARE(history.paperAttempts(builtInPaperId).value.at(1).total, timed.total);
    QCOMPARE(history.paperAttempts(builtInPaperId).value.at(1).slots[0].ticked, QList<int>{});
    QCOMPARE(history.paperAttempt(builtInPaperId, timed.id).value,
             std::optional<AttemptRecord>(timed));
    QVERIFY(allWell(history));

    // Another copy of the program reads the same.
    History again(file);
    QCOMPARE(again.paperAttempts(builtInPaperId, true).value, stored);

    // The marking as the review shows it.
    const ScoredSheet sheet = scoredSheetOf(timed);
    QCOMPARE(sheet.marking.total, timed.total);
    QCOMPARE(sheet.marking.slots[29].slot, 30);
    QVERIFY(sheet.marking.slots[29].scored);
    QCOMPARE(sheet.marking.slots[29].pointsScored, 2);
    QCOMPARE(sheet.ticked[35], (QList<int>{1, 3}));
}

void TestHistory::aSecondScoreUpdatesItsAttempt()
{
    QTemporaryDir dir;
    History history(dir.filePath(QStringLiteral("history.sqlite")));
    AttemptRecord first = madeAttempt(QStringLiteral("k"), range(1, 10), noon);
    QVERIFY(history.record(first));
    AttemptRecord second = madeAttempt(QStringLiteral("k"), range(1, 20), noon.addSecs(60));
    QVERIFY(history.record(second));
    QCOMPARE(second.id, first.id);
    const std::vector<AttemptRecord> stored = history.paperAttempts(builtInPaperId, true).value;
    QCOMPARE(stored.size(), std::size_t(1));
    QCOMPARE(stored[0], second);
    QCOMPARE(countRows(history.file(), QStringLiteral("SELECT COUNT(*) FROM attempt_slot")), 36);
}

void TestHistory::openedOnlyWhenNeededAndPrivate()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("data/varn"));
    const QString file = folder + QStringLiteral("/history.sqlite");
    History history(file);
    // A look at a history that was never written makes nothing.
    QVERIFY(history.paperAttempts(builtInPaperId).value.empty());
    QVERIFY(history.paperSlotRates(builtInPaperId).value.empty());
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("data"))));

    AttemptRecord record = madeAttempt(QStringLiteral("a"), {}, noon);
    QVERIFY(history.record(record));
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(folder).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0700));
    QCOMPARE(::stat(QFile::encodeName(dir.filePath(QStringLiteral("data"))).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0700));
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0600));
    QCOMPARE(countRows(file, QStringLiteral("PRAGMA user_version")), History::schemaVersion);
    QCOMPARE(countRows(file, QStringLiteral("SELECT COUNT(*) FROM attempt")), 1);
}

void TestHistory::removes()
{
    QTemporaryDir dir;
    History history(dir.filePath(QStringLiteral("history.sqlite")));
    QSignalSpy changed(&history, &History::changed);
    AttemptRecord a = madeAttempt(QStringLiteral("a"), {}, noon);
    AttemptRecord b = madeAttempt(QStringLiteral("b"), {}, noon.addDays(1));
    AttemptRecord c = madeAttempt(QStringLiteral("c"), {}, noon.addDays(2));
    QVERIFY(history.record(a) && history.record(b) && history.record(c));
    QVERIFY(history.remove(b.id));
    QVERIFY(!history.remove(b.id));
    std::vector<AttemptRecord> left = history.paperAttempts(builtInPaperId).value;
    QCOMPARE(left.size(), std::size_t(2));
    QCOMPARE(left[0].key, QStringLiteral("c"));
    QCOMPARE(left[1].key, QStringLiteral("a"));
    QCOMPARE(countRows(history.file(), QStringLiteral("SELECT COUNT(*) FROM attempt_slot")), 72);
    QVERIFY(history.removePaper(builtInPaperId));
    QVERIFY(history.paperAttempts(builtInPaperId).value.empty());
    QCOMPARE(countRows(history.file(), QStringLiteral("SELECT COUNT(*) FROM attempt_slot")), 0);
    QCOMPARE(changed.size(), 5);
}

void TestHistory::otherPapersAreKeptApart()
{
    // The built-in paper at an earlier version of its key and at its key now, and another paper.
    QTemporaryDir dir;
    History history(dir.filePath(QStringLiteral("history.sqlite")));
    AttemptRecord old = madeAttempt(QStringLiteral("old"), {}, noon);
    old.paper.identity = QStringLiteral("0123456789abcdef");
    AttemptRecord now = madeAttempt(QStringLiteral("now"), range(1, 36), noon.addDays(1));
    AttemptRecord other = scoredAt(smallKey(2, u"small"_s, u"小テスト"_s), QStringLiteral("other"));
    QVERIFY(history.record(old) && history.record(now) && history.record(other));
    // Shown, counted and removed by paper: both versions of its key, each with its own outline,
    // and never another paper's attempts.
    QCOMPARE(history.paperAttempts(builtInPaperId, true).value,
             (std::vector<AttemptRecord>{now, old}));
    const std::vector<SlotRate> rates = history.paperSlotRates(builtInPaperId).value;
    QCOMPARE(rates.size(), std::size_t(36));
    QVERIFY(std::all_of(rates.begin(), rates.end(),
                        [](const SlotRate &r) { return r.right == 1 && r.attempts == 2; }));
    QCOMPARE(history.paperAttempt(builtInPaperId, old.id).value, std::optional<AttemptRecord>(old));
    QVERIFY(!history.paperAttempt(builtInPaperId, other.id).value);
    QVERIFY(history.removePaper(builtInPaperId));
    QVERIFY(history.paperAttempts(builtInPaperId).value.empty());
    QCOMPARE(history.paperAttempts(QStringLiteral("small")).value.size(), std::size_t(1));
    // Exported: every paper's attempts.
    const QString out = dir.filePath(QStringLiteral("out.csv"));
    QVERIFY(history.exportCsv(out));
    QCOMPARE(readAll(out).count("\r\n"), 2);
    QVERIFY(designedIdentity() != old.paper.identity);
    QCOMPARE(designedIdentity().size(), 16);
}

void TestHistory::damagedFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("movedAside"); // the file is kept beside, under another name
    QTest::addColumn<bool>("recorded");   // the new attempt was kept
    QTest::addColumn<int>("shownBefore"); // earlier attempts still shown
    QTest::addColumn<QString>("told");    // what the window is given to tell the student

    QTest::newRow("not a database") << "text" << true << true << 0 << "moved aside";
    QTest::newRow("truncated") << "truncated" << true << true << 0 << "moved aside";
    QTest::newRow("foreign tables") << "foreign" << true << true << 0 << "moved aside";
    QTest::newRow("our tables missing") << "no tables" << true << true << 0 << "moved aside";
    QTest::newRow("newer version") << "newer" << false << false << 1 << "newer";
    QTest::newRow("folder cannot be made") << "no folder" << false << false << 0 << "lost";
    QTest::newRow("read-only folder") << "read-only" << false << false << 0 << "lost";
}

void TestHistory::damagedFiles()
{
    QFETCH(QString, kind);
    QFETCH(bool, movedAside);
    QFETCH(bool, recorded);
    QFETCH(int, shownBefore);
    QFETCH(QString, told);

    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("varn"));
    QVERIFY(QDir().mkpath(folder));
    QString file = folder + QStringLiteral("/history.sqlite");

    if (kind == QLatin1String("text")) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QByteArray("開始,採点\n2026-12-13,85\n").repeated(200));
    } else if (kind == QLatin1String("truncated")) {
        {
            History earlier(file);
            for (int i = 0; i < 60; ++i) {
                AttemptRecord r =
                    madeAttempt(QString::number(i), range(1, i % 36), noon.addSecs(i));
                QVERIFY(earlier.record(r));
            }
        }
        QFile cut(file);
        QVERIFY(cut.size() > 8192);
        QVERIFY(cut.resize(cut.size() / 2));
    } else if (kind == QLatin1String("foreign")) {
        writeDatabase(file, {QStringLiteral("CREATE TABLE notes (id INTEGER, body TEXT)"),
                             QStringLiteral("INSERT INTO notes VALUES (1, 'keep me')")});
    } else if (kind == QLatin1String("no tables")) {
        writeDatabase(file, {QStringLiteral("CREATE TABLE attempt (id INTEGER)"),
                             QStringLiteral("PRAGMA user_version = 1")});
    } else if (kind == QLatin1String("newer")) {
        {
            History earlier(file);
            AttemptRecord r = madeAttempt(QStringLiteral("earlier"), {}, noon);
            QVERIFY(earlier.record(r));
        }
        writeDatabase(file,
                      {QStringLiteral("ALTER TABLE attempt ADD COLUMN mood TEXT"),
                       QStringLiteral("PRAGMA user_version = %1").arg(History::schemaVersion + 1)});
    } else if (kind == QLatin1String("no folder")) {
        // A file where the folder should be: not even root can make the folder.
        QVERIFY(QDir(folder).removeRecursively());
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        file = folder + QStringLiteral("/history.sqlite");
    } else if (kind == QLatin1String("read-only")) {
        if (::geteuid() == 0)
            QSKIP("root writes in a read-only folder");
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    }
    const QByteArray before = QFileInfo(file).isFile() ? readAll(file) : QByteArray();

    History history(file);
    QCOMPARE(int(history.paperAttempts(builtInPaperId).value.size()), shownBefore);
    AttemptRecord record = madeAttempt(QStringLiteral("new"), range(1, 5), noon.addDays(3));
    QCOMPARE(bool(history.record(record)), recorded);
    const HistoryStatus &status = history.status();
    QCOMPARE(!status.movedAsideTo.isEmpty(), told == QLatin1String("moved aside"));
    QCOMPARE(status.newerVersion, told == QLatin1String("newer"));
    QCOMPARE(bool(status.lostAttempt), !recorded); // every attempt not kept is told
    if (status.lostAttempt)
        QCOMPARE(status.lostAttemptScoredAt, record.scoredAt);
    QVERIFY(history.waiting().empty());

    const QStringList aside = asideFiles(QFileInfo(file).absolutePath());
    if (movedAside) {
        // The damaged file, byte for byte, beside the new one; the student is told its name.
        QCOMPARE(aside.size(), 1);
        QCOMPARE(readAll(QFileInfo(file).absolutePath() + QLatin1Char('/') + aside.first()),
                 before);
        QCOMPARE(status.movedAsideTo, aside.first());
        QCOMPARE(history.paperAttempts(builtInPaperId).value.size(), std::size_t(1));
        QCOMPARE(countRows(file, QStringLiteral("PRAGMA user_version")), History::schemaVersion);
    } else {
        QVERIFY(aside.isEmpty());
        if (!before.isEmpty() && kind != QLatin1String("newer"))
            QCOMPARE(readAll(file), before);
    }
    if (kind == QLatin1String("newer")) {
        QVERIFY(history.isReadOnly());
        QCOMPARE(history.paperAttempts(builtInPaperId).value.front().key,
                 QStringLiteral("earlier"));
        QVERIFY(!history.remove(history.paperAttempts(builtInPaperId).value.front().id));
        QCOMPARE(countRows(file, QStringLiteral("PRAGMA user_version")),
                 History::schemaVersion + 1);
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestHistory::twoCopiesRecordAtOnce()
{
    // Both start on a history that does not exist yet, where they meet while one of them is
    // making the file: a few rounds, for the moments at which they meet differ.
    constexpr int rounds = 4;
    constexpr int each = 40;
    for (int round = 0; round < rounds; ++round) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("varn/history.sqlite"));
        QProcess first;
        QProcess second;
        first.start(QStringLiteral(VARN_HISTORY_WRITER),
                    {file, QString::number(each), QStringLiteral("first")});
        second.start(QStringLiteral(VARN_HISTORY_WRITER),
                     {file, QString::number(each), QStringLiteral("second")});
        QVERIFY(first.waitForFinished(60000));
        QVERIFY(second.waitForFinished(60000));
        QVERIFY2(first.exitCode() == 0, first.readAllStandardError().constData());
        QVERIFY2(second.exitCode() == 0, second.readAllStandardError().constData());
        // Neither took the other's new file for a damaged one.
        QCOMPARE(asideFiles(dir.filePath(QStringLiteral("varn"))), QStringList());
        QCOMPARE(countRows(file, QStringLiteral("SELECT COUNT(*) FROM attempt")), 2 * each);
        QCOMPARE(countRows(file, QStringLiteral("SELECT COUNT(*) FROM attempt_slot")),
                 2 * each * 36);
    }
}

void TestHistory::killedWhileWritingLeavesEarlierAttemptsWhole()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    QProcess writer;
    writer.start(QStringLiteral(VARN_HISTORY_WRITER),
                 {file, QStringLiteral("100000"), QStringLiteral("killed")});
    QVERIFY(writer.waitForStarted());
    // Killed once it has written some, at whatever point of a write it has reached.
    int written = 0;
    while (written < 25 && writer.waitForReadyRead(20000))
        written += writer.readAllStandardOutput().count('\n');
    QVERIFY(written >= 25);
    writer.kill();
    QVERIFY(writer.waitForFinished());

    History history(file);
    const std::vector<AttemptRecord> kept = history.paperAttempts(builtInPaperId, true).value;
    QVERIFY(int(kept.size()) >= written - 1);
    QVERIFY(allWell(history));
    QCOMPARE(countRows(file, QStringLiteral("SELECT COUNT(*) FROM attempt_slot")),
             int(kept.size()) * 36);
    for (const AttemptRecord &record : kept) {
        int total = 0;
        for (const SlotRecord &slot : record.slots)
            total += slot.points;
        QCOMPARE(total, record.total);
    }
}

void TestHistory::slotRatesWeakestFirst()
{
    // Slot 1 right in all three attempts, slot 2 in two, slot 3 in one, the rest in none.
    const std::vector<AttemptRecord> records{
        madeAttempt(QStringLiteral("a"), {1, 2, 3}, noon),
        madeAttempt(QStringLiteral("b"), {1, 2}, noon),
        madeAttempt(QStringLiteral("c"), {1}, noon),
    };
    const std::vector<SlotRate> rates = slotRates(records);
    QCOMPARE(rates.size(), std::size_t(36));
    QCOMPARE(rates[0], (SlotRate{4, 0, 3}));
    QCOMPARE(rates[32], (SlotRate{36, 0, 3}));
    QCOMPARE(rates[33], (SlotRate{3, 1, 3}));
    QCOMPARE(rates[34], (SlotRate{2, 2, 3}));
    QCOMPARE(rates[35], (SlotRate{1, 3, 3}));

    // The database counts the same.
    QTemporaryDir dir;
    History history(dir.filePath(QStringLiteral("history.sqlite")));
    for (AttemptRecord record : records)
        QVERIFY(history.record(record));
    QCOMPARE(history.paperSlotRates(builtInPaperId).value, rates);
}

void TestHistory::csv()
{
    AttemptRecord timed = madeAttempt(QStringLiteral("a"), range(1, 7), noon, 60, 1500);
    timed.timedOut = true;
    const AttemptRecord untimed =
        madeAttempt(QStringLiteral("b"), {}, noon.addSecs(30), std::nullopt, std::nullopt);
    const QByteArray csv = historyCsv({timed, untimed});
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 4); // header, two attempts, the empty text after the last line end
    QVERIFY(lines[3].isEmpty());
    const QStringList header = lines[0].split(QLatin1Char(','));
    // Then 種類, 解き直し元, a 自信なし column a slot, and 満点.
    QCOMPARE(header.size(), 6 + 5 + 36 + 3 + 2 + 36 + 1);
    QCOMPARE(header.last(), QStringLiteral("満点"));
    QCOMPARE(header[5], QStringLiteral("合計"));
    QCOMPARE(header[6], QStringLiteral("第1問"));
    QCOMPARE(header[11], QStringLiteral("解答番号1"));
    QCOMPARE(header[46], QStringLiteral("解答番号36"));
    QCOMPARE(header.mid(47, 3), (QStringList{"問題名", "問題ID", "問題"}));

    const QStringList first = lines[1].split(QLatin1Char(','));
    QCOMPARE(first.size(), header.size());
    // Section one is slots 1 to 7: six of 3 points and slot 6 of 2.
    QCOMPARE(first.mid(0, 12), (QStringList{"2026-12-13 11:35:00", "2026-12-13 12:00:00", "60",
                                            "1500", "1", "20", "20", "0", "0", "0", "0", "3"}));
    QCOMPARE(first[16], QStringLiteral("2")); // slot 6
    QCOMPARE(first[17], QStringLiteral("3")); // slot 7
    QCOMPARE(first[18], QStringLiteral("0")); // slot 8
    QCOMPARE(first.mid(47, 3),
             (QStringList{"地理 模擬試験", "varn-geography-1", designedIdentity()}));
    const QStringList second = lines[2].split(QLatin1Char(','));
    QCOMPARE(second.mid(0, 6), (QStringList{"", "2026-12-13 12:00:30", "", "", "0", "0"}));
    QCOMPARE(historyCsv({}).count("\r\n"), 1);
}

void TestHistory::exportsEmptyAndFull()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    const QString out = dir.filePath(QStringLiteral("out.csv"));
    // Nothing recorded yet: a header alone, and no database made.
    History missing(file, History::Access::ReadOnly);
    QVERIFY(missing.exportCsv(out));
    QCOMPARE(readAll(out).count("\r\n"), 1);
    QVERIFY(!QFileInfo::exists(file));
    // Nor does a file made but never written to, as a copy stopped at its first Score leaves.
    {
        QFile made(file);
        QVERIFY(made.open(QIODevice::WriteOnly));
    }
    History unwritten(file, History::Access::ReadOnly);
    const HistoryOutcome exported = unwritten.exportCsv(out);
    QVERIFY2(exported, qPrintable(exported.failure() ? exported.failure()->describe() : QString()));
    QCOMPARE(readAll(out).count("\r\n"), 1);
    QCOMPARE(QFileInfo(file).size(), 0);
    QVERIFY(QFile::remove(file));

    {
        History history(file);
        for (int i = 0; i < 12; ++i) {
            AttemptRecord r =
                madeAttempt(QString::number(i), range(1, i), noon.addSecs(qint64(i) * 60));
            QVERIFY(history.record(r));
        }
    }
    History full(file, History::Access::ReadOnly);
    QVERIFY(full.exportCsv(out));
    const QByteArray csv = readAll(out);
    QCOMPARE(csv.count("\r\n"), 13);
    // Newest first: the attempt with 11 slots right.
    QVERIFY(csv.split('\n').at(1).contains(",2026-12-13 12:11:00,"));

    // A file that is no history is left as it is and the export says why.
    QFile text(file);
    QVERIFY(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
    text.write(QByteArray(5000, 'x'));
    text.close();
    QFile::remove(file + QStringLiteral("-wal"));
    QFile::remove(file + QStringLiteral("-shm"));
    History damaged(file, History::Access::ReadOnly);
    const HistoryOutcome refused = damaged.exportCsv(out);
    QVERIFY(refused.isFailed());
    QVERIFY(!refused.failure()->error.isEmpty());
    QCOMPARE(readAll(file), QByteArray(5000, 'x'));
    QVERIFY(asideFiles(dir.path()).isEmpty());
    QCOMPARE(readAll(out), csv);
}

void TestHistory::heldLock_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("outcome");   // at once, while the lock is held
    QTest::addColumn<int>("attemptsAfter"); // in the file once the lock is free

    // The attempt waits and is written when the lock frees; a removal is refused and says why;
    // a reader is not held up by a writer.
    QTest::newRow("record") << "record"
                            << "deferred" << 3;
    QTest::newRow("remove") << "remove"
                            << "busy" << 2;
    QTest::newRow("remove all") << "remove all"
                                << "busy" << 2;
    QTest::newRow("export") << "export"
                            << "done" << 2;
}

void TestHistory::heldLock()
{
    QFETCH(QString, operation);
    QFETCH(QString, outcome);
    QFETCH(int, attemptsAfter);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    qint64 firstId = 0;
    {
        History earlier(file);
        AttemptRecord a = madeAttempt(QStringLiteral("a"), range(1, 3), noon);
        AttemptRecord b = madeAttempt(QStringLiteral("b"), range(1, 9), noon.addSecs(60));
        QVERIFY(earlier.record(a) && earlier.record(b));
        firstId = a.id;
    }
    testing::HeldLock other(QStringLiteral(VARN_HISTORY_LOCKER), file);
    QVERIFY(other.lock());

    History history(file);
    QSignalSpy changed(&history, &History::changed);
    AttemptRecord record = madeAttempt(QStringLiteral("c"), range(1, 20), noon.addSecs(120));
    const QString csv = dir.filePath(QStringLiteral("out.csv"));
    QElapsedTimer took;
    took.start();
    const HistoryOutcome result = operation == QLatin1String("record")   ? history.record(record)
                                  : operation == QLatin1String("remove") ? history.remove(firstId)
                                  : operation == QLatin1String("remove all")
                                      ? history.removePaper(builtInPaperId)
                                      : history.exportCsv(csv);
    // The exam goes on: the call came back in a moment, not after the other's lock. (The
    // benchmark measures the stall; this bound leaves room for a sanitizer's build.)
    QVERIFY2(took.elapsed() < 400, qPrintable(QString::number(took.elapsed())));

    if (outcome == QLatin1String("done")) {
        QVERIFY(result);
        QCOMPARE(readAll(csv).count("\r\n"), 3);
    } else {
        QCOMPARE(result.isDeferred(), outcome == QLatin1String("deferred"));
        QCOMPARE(result.isFailed(), outcome == QLatin1String("busy"));
        QVERIFY(result.failure());
        QCOMPARE(result.failure()->kind, HistoryFailure::Kind::Busy);
        // The statement that met the lock and SQLite's own words, for a log.
        QVERIFY2(result.failure()->statement.contains(QStringLiteral("BEGIN IMMEDIATE")),
                 qPrintable(result.failure()->describe()));
        QVERIFY2(result.failure()->error.contains(QStringLiteral("locked")),
                 qPrintable(result.failure()->describe()));
    }
    QCOMPARE(int(history.waiting().size()), outcome == QLatin1String("deferred") ? 1 : 0);

    QVERIFY(other.release());
    QElapsedTimer freed;
    freed.start();
    QTRY_COMPARE_WITH_TIMEOUT(countRows(file, QStringLiteral("SELECT COUNT(*) FROM attempt")),
                              attemptsAfter, 1000);
    QVERIFY(history.waiting().empty());
    QVERIFY(!history.status().lostAttempt);
    if (outcome == QLatin1String("deferred")) {
        QCOMPARE(changed.size(), 1);
        QCOMPARE(history.paperAttempts(builtInPaperId, true).value.front().key,
                 QStringLiteral("c"));
        QCOMPARE(history.paperAttempts(builtInPaperId, true).value.front().slots, record.slots);
    }
}

void TestHistory::refusedStatementLeavesTheFileAsItWas_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("trigger"); // which statement SQLite refuses, part-way through

    // A second Score of the attempt, whose old slots and sections are removed before the new
    // ones are written; and the removals, whose slots go before their attempt.
    QTest::newRow("record: the last slot") << "record"
                                           << "BEFORE INSERT ON attempt_slot WHEN NEW.slot = 36";
    QTest::newRow("record: the outline") << "record"
                                         << "BEFORE INSERT ON paper";
    QTest::newRow("remove: the attempt") << "remove"
                                         << "BEFORE DELETE ON attempt";
    QTest::newRow("remove all: the outline") << "remove all"
                                             << "BEFORE DELETE ON paper";
}

void TestHistory::refusedStatementLeavesTheFileAsItWas()
{
    QFETCH(QString, operation);
    QFETCH(QString, trigger);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    AttemptRecord a = madeAttempt(QStringLiteral("a"), range(1, 3), noon);
    {
        History earlier(file);
        QVERIFY(earlier.record(a));
    }
    writeDatabase(file, {QStringLiteral("CREATE TRIGGER refuse %1"
                                        " BEGIN SELECT RAISE(ABORT, 'refused'); END")
                             .arg(trigger)});
    const QStringList tables{"attempt", "attempt_slot", "attempt_section", "paper"};
    QList<int> before;
    for (const QString &table : tables)
        before << countRows(file, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));

    History history(file);
    QSignalSpy changed(&history, &History::changed);
    AttemptRecord again = madeAttempt(QStringLiteral("a"), range(1, 30), noon.addSecs(60));
    const HistoryOutcome result = operation == QLatin1String("record") ? history.record(again)
                                  : operation == QLatin1String("remove")
                                      ? history.remove(a.id)
                                      : history.removePaper(builtInPaperId);
    QVERIFY(result.isFailed());
    QCOMPARE(result.failure()->kind, HistoryFailure::Kind::Failed);
    QVERIFY2(result.failure()->error.contains(QStringLiteral("refused")),
             qPrintable(result.failure()->describe()));
    QCOMPARE(changed.size(), 0);

    // Nothing of it was kept: the attempt reads as it was recorded, and the file's lock is free
    // for the next write.
    QList<int> after;
    for (const QString &table : tables)
        after << countRows(file, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    QCOMPARE(after, before);
    QCOMPARE(history.paperAttempts(builtInPaperId, true).value, std::vector<AttemptRecord>{a});
    writeDatabase(file, {QStringLiteral("DROP TRIGGER refuse")});
    QVERIFY(history.remove(a.id));
}

void TestHistory::waitingAtExitIsWrittenAtTheNextRun()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("varn/history.sqlite"));
    const QString pendingFile = pending::fileFor(file);
    {
        History earlier(file);
        AttemptRecord a = madeAttempt(QStringLiteral("a"), range(1, 3), noon);
        QVERIFY(earlier.record(a));
    }
    testing::HeldLock other(QStringLiteral(VARN_HISTORY_LOCKER), file);
    QVERIFY(other.lock());
    AttemptRecord last = madeAttempt(QStringLiteral("last"), range(1, 30), noon.addDays(1));
    {
        History leaving(file);
        QVERIFY(leaving.record(last).isDeferred());
        // The program ends here with the lock still held: its last try fails too.
    }
    QVERIFY(QFileInfo::exists(pendingFile));
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(pendingFile).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0600));
    QCOMPARE(countRows(file, QStringLiteral("SELECT COUNT(*) FROM attempt")), 1);
    QVERIFY(other.release());

    // The next run writes it at its first look at the history.
    History next(file);
    QCOMPARE(next.paperAttempts(builtInPaperId).value.size(), std::size_t(1));
    QTRY_COMPARE(next.paperAttempts(builtInPaperId).value.size(), std::size_t(2));
    QCOMPARE(next.paperAttempts(builtInPaperId, true).value.front().slots, last.slots);
    QCOMPARE(next.paperAttempts(builtInPaperId).value.front().total, last.total);
    QVERIFY(!QFileInfo::exists(pendingFile));
    QCOMPARE(next.status().waitingFromLastRun, 1);
    QCOMPARE(next.status().writtenFromLastRun, 1);
}

void TestHistory::versionOneFileIsRead()
{
    // A file that the first version of the history wrote, kept as it was: every later version
    // opens it, upgrades it and reads every attempt as it was recorded
    // (tests/history/fixtures/README.md says how it was made).
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    QVERIFY(QFile::copy(QStringLiteral(VARN_SOURCE_DIR "/tests/history/fixtures/history-v1.sqlite"),
                        file));
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    History history(file);
    const std::vector<AttemptRecord> read = history.paperAttempts(builtInPaperId, true).value;
    QVERIFY(allWell(history));
    QCOMPARE(countRows(file, QStringLiteral("PRAGMA user_version")), History::schemaVersion);

    struct Expected {
        const char *key;
        int total;
        std::vector<int> sections;
        std::optional<int> limit;
        std::optional<qint64> used;
        bool timedOut;
        int rightUpTo;
    };
    // The built-in answer sheet's tabs, transcribed.
    const QStringList tabs{"1-問1",    "1-問2", "1-問3",    "1-問4",    "1-問5",    "1-問6",
                           "1-問7",    "2-問1", "2-問2",    "2-問3",    "2-問4",    "2-問5",
                           "2-問6",    "2-問7", "3-問1-15", "3-問1-16", "3-問2",    "3-問3",
                           "3-問4",    "3-問5", "3-問6",    "4-問1-22", "4-問1-23", "4-問2",
                           "4-問3",    "4-問4", "4-問5",    "4-問6",    "5-問1",    "5-問2-30",
                           "5-問2-31", "5-問3", "5-問4",    "5-問5",    "5-問6",    "5-問7"};
    // Newest first by the time each began.
    const Expected expected[] = {
        {"v1-no-start", 0, {0, 0, 0, 0, 0}, std::nullopt, std::nullopt, false, 0},
        {"v1-untimed", 100, {20, 20, 20, 20, 20}, std::nullopt, 4321, false, 36},
        {"v1-timed-out", 23, {20, 3, 0, 0, 0}, 1, 60, true, 8},
        {"v1-timed", 57, {20, 20, 17, 0, 0}, 60, 3000, false, 20},
    };
    QCOMPARE(read.size(), std::size(expected));
    for (std::size_t i = 0; i < read.size(); ++i) {
        const AttemptRecord &r = read[i];
        const Expected &e = expected[i];
        QCOMPARE(r.key, QString::fromLatin1(e.key));
        QCOMPARE(r.paper.identity, designedIdentity());
        // Every attempt of the first version was at the built-in paper.
        QCOMPARE(r.paper.id, builtInPaperId);
        QCOMPARE(r.paper.title, QStringLiteral("地理 模擬試験"));
        QCOMPARE(r.paper.tabs, tabs);
        QCOMPARE(r.paper.sectionTitles, (QStringList{"第1問", "第2問", "第3問", "第4問", "第5問"}));
        QCOMPARE(r.paper.sectionFullScores, (std::vector<int>{20, 20, 20, 20, 20}));
        QCOMPARE(r.total, e.total);
        QCOMPARE(r.sections, e.sections);
        QCOMPARE(r.timeLimit, e.limit);
        QCOMPARE(r.timeUsed, e.used);
        QCOMPARE(r.timedOut, e.timedOut);
        QCOMPARE(r.startedAt.has_value(), e.used.has_value());
        QCOMPARE(r.scoredAt, QDateTime(QDate(2026, 11, 5 - int(i)), QTime(9, 30), Qt::UTC));
        // Before 解き直し and 自信なし: a full attempt, every slot open and answered sure.
        QVERIFY(!r.retake);
        QVERIFY(r.origin.isEmpty());
        for (int n = 1; n <= 36; ++n) {
            const SlotRecord &slot = r.slots[std::size_t(n - 1)];
            const bool right = n <= e.rightUpTo;
            QCOMPARE(slot.scored, right);
            QCOMPARE(slot.points, right ? pointsOf(n) : 0);
            const QList<int> ticked = right        ? QList<int>{2}
                                      : n % 5 == 0 ? QList<int>{}
                                                   : QList<int>{1, 3};
            QCOMPARE(slot.ticked, ticked);
            QCOMPARE(slot.lastChange,
                     e.used ? std::optional<qint64>(n * 10) : std::optional<qint64>());
            QVERIFY(slot.open && !slot.unsure);
        }
    }
    QCOMPARE(history.papers().value,
             (std::vector<PaperSummary>{{"varn-geography-1", "地理 模擬試験", 4, 100}}));
    // And it takes new attempts.
    AttemptRecord now = madeAttempt(QStringLiteral("now"), range(1, 2), noon);
    QVERIFY(history.record(now));
    QCOMPARE(history.paperAttempts(builtInPaperId).value.size(), std::size(expected) + 1);
    QCOMPARE(countRows(file, QStringLiteral("SELECT COUNT(*) FROM paper")), 1);
}

void TestHistory::paperOfAnySize_data()
{
    QTest::addColumn<int>("sections");
    // The first version's five section columns, as an earlier varn reads them.
    QTest::addColumn<QString>("oldColumns");

    // Slot 1 (section 1) and the last slot (the last section) right, 5 points each.
    QTest::newRow("3 sections") << 3 << "5,0,5,0,0";
    QTest::newRow("8 sections") << 8 << "5,0,0,0,0";
}

void TestHistory::paperOfAnySize()
{
    QFETCH(int, sections);
    QFETCH(QString, oldColumns);
    const QString id = QStringLiteral("small-%1").arg(sections);
    AttemptRecord record = scoredAt(smallKey(sections, id, u"小テスト"_s), u"small"_s);
    QCOMPARE(record.paper.id, id);
    QCOMPARE(record.paper.title, QStringLiteral("小テスト"));
    QCOMPARE(record.slots.size(), std::size_t(2 * sections));
    QCOMPARE(record.paper.tabs.size(), 2 * sections);
    QCOMPARE(record.paper.tabs.first(), QStringLiteral("1-1"));
    QCOMPARE(record.paper.tabs.last(), QStringLiteral("%1-%2").arg(sections).arg(2 * sections));
    QCOMPARE(record.paper.sectionTitles.size(), sections);
    QCOMPARE(record.paper.sectionTitles.last(), QStringLiteral("第%1部").arg(sections));
    QCOMPARE(record.paper.sectionFullScores, std::vector<int>(std::size_t(sections), 10));
    std::vector<int> scores(std::size_t(sections), 0);
    scores.front() += 5;
    scores.back() += 5;
    QCOMPARE(record.sections, scores);
    QCOMPARE(record.total, 10);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    {
        History history(file);
        AttemptRecord builtIn = madeAttempt(QStringLiteral("built-in"), range(1, 3), noon);
        QVERIFY(history.record(builtIn) && history.record(record));
    }
    History history(file);
    // Read back whole by a copy that never saw the paper.
    QCOMPARE(history.paperAttempts(id, true).value, std::vector<AttemptRecord>{record});
    QCOMPARE(history.paperAttempt(id, record.id).value, std::optional<AttemptRecord>(record));
    // Not among the built-in paper's, nor the other way round.
    QCOMPARE(history.paperAttempts(builtInPaperId).value.size(), std::size_t(1));
    QVERIFY(!history.paperAttempt(builtInPaperId, record.id).value);
    const std::vector<SlotRate> rates = history.paperSlotRates(id).value;
    QCOMPARE(rates.size(), std::size_t(2 * sections));
    QCOMPARE(rates.back(), (SlotRate{2 * sections, 1, 1}));
    QCOMPARE(rowOf(file, QStringLiteral("SELECT section1, section2, section3, section4, section5"
                                        " FROM attempt WHERE attempt_key = 'small'")),
             oldColumns);

    // Left waiting at exit (so with no row yet), it is kept whole for the next run.
    record.id = 0;
    QString error;
    QCOMPARE(pending::fromJson(pending::toJson({record}), &error),
             std::vector<AttemptRecord>{record});
    QVERIFY(error.isEmpty());
}

void TestHistory::papersAreSummed()
{
    QTemporaryDir dir;
    History history(dir.filePath(QStringLiteral("history.sqlite")));
    QVERIFY(history.papers().value.empty());
    const auto key = smallKey(3, u"small"_s, u"小テスト"_s);
    AttemptRecord a = madeAttempt(QStringLiteral("a"), range(1, 20), noon);
    AttemptRecord b = madeAttempt(QStringLiteral("b"), range(1, 7), noon.addDays(1));
    AttemptRecord c = scoredAt(key, QStringLiteral("c"));
    c.startedAt = noon.addDays(2);
    // Retitled since: the chooser names it as its newest attempt does.
    AttemptRecord d = scoredAt(smallKey(3, u"small"_s, u"小テスト（改）"_s), QStringLiteral("d"));
    d.startedAt = noon.addDays(3);
    d.total = 5;
    QVERIFY(history.record(a) && history.record(b) && history.record(c) && history.record(d));
    // The most recently attempted first, each with its count and best total.
    QCOMPARE(history.papers().value,
             (std::vector<PaperSummary>{{"small", "小テスト（改）", 2, 10},
                                        {"varn-geography-1", "地理 模擬試験", 2, a.total}}));
    QCOMPARE(history.paperAttempts(QStringLiteral("small")).value.size(), std::size_t(2));

    QVERIFY(history.removePaper(QStringLiteral("small")));
    QCOMPARE(history.papers().value,
             (std::vector<PaperSummary>{{"varn-geography-1", "地理 模擬試験", 2, a.total}}));
    QCOMPARE(countRows(history.file(), QStringLiteral("SELECT COUNT(*) FROM attempt_section")), 10);
    QCOMPARE(countRows(history.file(), QStringLiteral("SELECT COUNT(*) FROM paper")), 1);
}

void TestHistory::csvOfSeveralPapers()
{
    const AttemptRecord builtIn = madeAttempt(QStringLiteral("a"), range(1, 7), noon);
    AttemptRecord small =
        scoredAt(smallKey(3, u"small"_s, u"=小テスト, 第2回"_s), QStringLiteral("b"));
    // One paper: its sections' own titles over their columns.
    const QStringList alone = QString::fromUtf8(historyCsv({small}).mid(3)).split("\r\n");
    QCOMPARE(alone[0],
             QStringLiteral("開始,採点,試験時間(分),所要時間(秒),時間切れ,合計,第1部,第2部,第3部,"
                            "解答番号1,解答番号2,解答番号3,解答番号4,解答番号5,解答番号6,"
                            "問題名,問題ID,問題,種類,解き直し元,"
                            "自信なし1,自信なし2,自信なし3,自信なし4,自信なし5,自信なし6,満点"));
    // The title as text, not a formula, and quoted for its comma.
    QVERIFY(alone[1].endsWith(
        QStringLiteral(",10,5,0,5,5,0,0,0,0,5,\"'=小テスト, 第2回\",small,%1,全問,,0,0,0,0,0,0,30")
            .arg(small.paper.identity)));
    // Two papers: as many columns as the wider has, numbered, the narrower's left empty.
    const QStringList both = QString::fromUtf8(historyCsv({builtIn, small}).mid(3)).split("\r\n");
    const QStringList header = both[0].split(QLatin1Char(','));
    QCOMPARE(header.size(), 6 + 5 + 36 + 3 + 2 + 36 + 1);
    QCOMPARE(header.mid(6, 5), (QStringList{"大問1", "大問2", "大問3", "大問4", "大問5"}));
    QVERIFY(both[2].contains(QStringLiteral(",10,5,0,5,,,5,0,0,0,0,5,,")));
}

void TestHistory::retakeIsKeptWithItsKindAndOrigin_data()
{
    QTest::addColumn<RetakeKind>("kind");
    QTest::addColumn<QList<int>>("open");
    // The first attempt: slot 1 right and sure, 2 wrong and sure, 3 right and unsure, 4 wrong
    // (unanswered) and unsure.
    QTest::newRow("the wrong ones") << RetakeKind::Wrong << QList<int>{2, 4};
    QTest::newRow("the wrong and the unsure") << RetakeKind::WrongAndUnsure << QList<int>{2, 3, 4};
}

void TestHistory::retakeIsKeptWithItsKindAndOrigin()
{
    QFETCH(RetakeKind, kind);
    QFETCH(QList<int>, open);
    const auto key = smallKey(2, u"small"_s, u"小テスト"_s);
    auto clock = std::make_shared<testing::FakeClock>();
    Attempt first(clock, key.key, key.paper);
    first.start();
    first.setTicked(1, 1, true);
    first.setTicked(2, 2, true);
    first.setTicked(3, 1, true);
    first.setUnsure(3, true);
    first.setUnsure(4, true);
    const ScoredSheet earlier = first.score();
    AttemptRecord origin = recordOf(first, QStringLiteral("first"));
    QVERIFY(!origin.retake);
    QCOMPARE(origin.slots[2].unsure, true);
    QCOMPARE(origin.slots[3].unsure, true);
    QCOMPARE(origin.slots[1].unsure, false);

    // The 解き直し: slots 2 and 3 answered right (3 is locked unless unsure ones are open), and
    // slot 4 answered wrong again.
    Attempt again(clock, key.key, key.paper);
    again.setRetake({kind, QStringLiteral("first"),
                     retakeSlots(kind, earlier.marking, earlier.unsure), earlier.ticked});
    again.start();
    again.setTicked(2, 1, true);
    again.setTicked(3, 1, true);
    again.setTicked(4, 3, true);
    again.score();
    AttemptRecord retake = recordOf(again, QStringLiteral("again"));
    QCOMPARE(retake.retake, std::optional<RetakeKind>(kind));
    QCOMPARE(retake.origin, QStringLiteral("first"));
    for (int n = 1; n <= 4; ++n)
        QCOMPARE(retake.slots[std::size_t(n - 1)].open, open.contains(n));
    // Marked whole: slots 1 and 3 keep the earlier ticks, and count.
    QCOMPARE(retake.total, 15);

    // As it waits in the pending file when the history's file is held.
    QString error;
    QCOMPARE(pending::fromJson(pending::toJson({origin, retake}), &error),
             (std::vector<AttemptRecord>{origin, retake}));
    QVERIFY(error.isEmpty());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    {
        History history(file);
        QVERIFY(history.record(origin));
        QVERIFY(history.record(retake));
    }
    History history(file);
    const std::vector<AttemptRecord> read =
        history.paperAttempts(QStringLiteral("small"), true).value;
    QCOMPARE(read.size(), std::size_t(2));
    const auto stored = std::find_if(read.begin(), read.end(),
                                     [](const AttemptRecord &r) { return r.key == "again"; });
    QVERIFY(stored != read.end());
    QCOMPARE(*stored, retake);
    QCOMPARE(history.paperAttempt(QStringLiteral("small"), origin.id).value,
             std::optional<AttemptRecord>(origin));
    // As the review is given it.
    const ScoredSheet sheet = scoredSheetOf(*stored);
    for (int n = 1; n <= 4; ++n)
        QCOMPARE(bool(sheet.open[std::size_t(n - 1)]), open.contains(n));
    QCOMPARE(scoredSheetOf(origin).unsure, (std::vector<bool>{false, false, true, true}));
}

void TestHistory::versionTwoFileIsUpgraded()
{
    // A file as the second version left it: the attempt's columns and slots of that version, one
    // attempt at the built-in paper with two slots recorded.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    // Each statement is one literal written over several lines.
    // NOLINTBEGIN(bugprone-suspicious-missing-comma)
    writeDatabase(
        file,
        {"CREATE TABLE attempt (id INTEGER PRIMARY KEY, attempt_key TEXT NOT NULL UNIQUE,"
         " paper TEXT NOT NULL, started_at TEXT, scored_at TEXT NOT NULL,"
         " time_limit_minutes INTEGER, time_used_seconds INTEGER, timed_out INTEGER NOT NULL,"
         " total INTEGER NOT NULL, section1 INTEGER NOT NULL, section2 INTEGER NOT NULL,"
         " section3 INTEGER NOT NULL, section4 INTEGER NOT NULL, section5 INTEGER NOT NULL,"
         " paper_id TEXT NOT NULL DEFAULT 'varn-geography-1',"
         " paper_title TEXT NOT NULL DEFAULT '地理 模擬試験')",
         "CREATE TABLE attempt_slot (attempt_id INTEGER NOT NULL, slot INTEGER NOT NULL,"
         " ticked TEXT NOT NULL, scored INTEGER NOT NULL, points INTEGER NOT NULL,"
         " last_change_seconds INTEGER, PRIMARY KEY (attempt_id, slot)) WITHOUT ROWID",
         "CREATE TABLE attempt_section (attempt_id INTEGER NOT NULL, section INTEGER NOT NULL,"
         " points INTEGER NOT NULL, PRIMARY KEY (attempt_id, section)) WITHOUT ROWID",
         "CREATE TABLE paper (paper_id TEXT NOT NULL, identity TEXT NOT NULL, tabs TEXT NOT NULL,"
         " section_titles TEXT NOT NULL, section_full_scores TEXT NOT NULL,"
         " PRIMARY KEY (paper_id, identity)) WITHOUT ROWID",
         QStringLiteral("INSERT INTO attempt VALUES (1, 'v2', '%1', '2026-12-01T09:00:00.000Z',"
                        " '2026-12-01T09:30:00.000Z', 60, 1800, 0, 3, 3, 0, 0, 0, 0,"
                        " 'varn-geography-1', '地理 模擬試験')")
             .arg(designedIdentity()),
         "INSERT INTO attempt_section VALUES (1, 1, 3)",
         "INSERT INTO attempt_slot VALUES (1, 1, '2', 1, 3, 10), (1, 2, '1 3', 0, 0, 20)",
         "PRAGMA user_version = 2"});
    // NOLINTEND(bugprone-suspicious-missing-comma)

    History history(file);
    const std::vector<AttemptRecord> read = history.paperAttempts(builtInPaperId, true).value;
    QVERIFY(allWell(history));
    QCOMPARE(countRows(file, QStringLiteral("PRAGMA user_version")), 3);
    QCOMPARE(read.size(), std::size_t(1));
    const AttemptRecord &r = read[0];
    QCOMPARE(r.key, QStringLiteral("v2"));
    QCOMPARE(r.total, 3);
    // A full attempt, its slots open and answered sure.
    QVERIFY(!r.retake);
    QVERIFY(r.origin.isEmpty());
    QCOMPARE(r.slots[0].ticked, QList<int>{2});
    QCOMPARE(r.slots[1].ticked, (QList<int>{1, 3}));
    for (const SlotRecord &slot : {r.slots[0], r.slots[1]})
        QVERIFY(slot.open && !slot.unsure);
    // And counted as one in the rates, which count full attempts.
    const std::vector<SlotRate> rates = history.paperSlotRates(builtInPaperId).value;
    QCOMPARE(rates.back(), (SlotRate{1, 1, 1, 0}));
    // It takes a 解き直し of that attempt.
    AttemptRecord retake = madeAttempt(QStringLiteral("again"), range(1, 36), noon);
    retake.retake = RetakeKind::Wrong;
    retake.origin = QStringLiteral("v2");
    QVERIFY(history.record(retake));
    QCOMPARE(history.paperAttempt(builtInPaperId, retake.id).value,
             std::optional<AttemptRecord>(retake));
}

void TestHistory::ratesCountFullAttemptsOnly()
{
    // Two full attempts and a 解き直し of the first with every slot right: the rates, the best
    // total and the unsure counts are those of the two full ones.
    AttemptRecord a = madeAttempt(QStringLiteral("a"), range(1, 3), noon);
    a.slots[0].unsure = a.slots[3].unsure = true;
    AttemptRecord b = madeAttempt(QStringLiteral("b"), {1}, noon.addDays(1));
    b.slots[3].unsure = true;
    AttemptRecord c = madeAttempt(QStringLiteral("c"), range(1, 36), noon.addDays(2));
    c.retake = RetakeKind::WrongAndUnsure;
    c.origin = QStringLiteral("a");
    c.slots[3].unsure = c.slots[4].unsure = true;
    const std::vector<AttemptRecord> records{a, b, c};

    const std::vector<SlotRate> rates = slotRates(records);
    QCOMPARE(rates.size(), std::size_t(36));
    QCOMPARE(rates[0], (SlotRate{4, 0, 2, 2}));
    QCOMPARE(rates[1], (SlotRate{5, 0, 2, 0}));
    QCOMPARE(rates[33], (SlotRate{2, 1, 2, 0}));
    QCOMPARE(rates[34], (SlotRate{3, 1, 2, 0}));
    QCOMPARE(rates[35], (SlotRate{1, 2, 2, 1}));

    QTemporaryDir dir;
    History history(dir.filePath(QStringLiteral("history.sqlite")));
    for (AttemptRecord record : records)
        QVERIFY(history.record(record));
    QCOMPARE(history.paperSlotRates(builtInPaperId).value, rates);
    // Listed with all three attempts, the best total a full attempt's.
    QCOMPARE(history.papers().value,
             (std::vector<PaperSummary>{{"varn-geography-1", "地理 模擬試験", 3, a.total}}));
}

void TestHistory::csvTellsRetakesAndUnsure()
{
    const AttemptRecord full = madeAttempt(QStringLiteral("a"), range(1, 7), noon);
    AttemptRecord retake = madeAttempt(QStringLiteral("b"), range(1, 9), noon.addSecs(3600));
    retake.retake = RetakeKind::Wrong;
    retake.origin = QStringLiteral("a");
    retake.slots[1].unsure = true;
    AttemptRecord orphan = madeAttempt(QStringLiteral("c"), {}, noon.addSecs(7200));
    orphan.retake = RetakeKind::WrongAndUnsure;
    orphan.origin = QStringLiteral("removed since");
    const QStringList lines =
        QString::fromUtf8(historyCsv({full, retake, orphan}).mid(3)).split(QStringLiteral("\r\n"));
    const QStringList header = lines[0].split(QLatin1Char(','));
    QCOMPARE(header.mid(50, 3), (QStringList{"種類", "解き直し元", "自信なし1"}));
    QCOMPARE(header.mid(header.size() - 2),
             (QStringList{QStringLiteral("自信なし36"), QStringLiteral("満点")}));
    // The kind, then the attempt it came from by when it began, as the 開始 column has it.
    const auto tail = [&](int line) { return lines[line].split(QLatin1Char(',')).mid(50, 4); };
    QCOMPARE(tail(1), (QStringList{"全問", "", "0", "0"}));
    QCOMPARE(tail(2), (QStringList{"解き直し（間違い）", "2026-12-13 11:35:00", "0", "1"}));
    QCOMPARE(tail(3), (QStringList{"解き直し（間違いと自信なし）", "", "0", "0"}));
}

QTEST_GUILESS_MAIN(TestHistory)
#include "test_history.moc"
