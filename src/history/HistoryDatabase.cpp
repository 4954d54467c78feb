#include "HistoryDatabase.h"

#include "Schema.h"
#include "SqliteErrors.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QStringList>
#include <atomic>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varn::historydb {

namespace {

using Kind = HistoryFailure::Kind;
using Operation = HistoryFailure::Operation;

// Makes the missing folders of the path, each readable by its owner alone.
bool makePrivateFolder(const QString &path, QString *error)
{
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    QString sofar;
    for (const QString &part : absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        sofar += QLatin1Char('/') + part;
        const QByteArray native = QFile::encodeName(sofar);
        if (::mkdir(native.constData(), 0700) == 0)
            continue;
        const int made = errno;
        struct stat info {};
        if (made == EEXIST && ::stat(native.constData(), &info) == 0 && S_ISDIR(info.st_mode))
            continue;
        *error = QString::fromLocal8Bit(std::strerror(made == EEXIST ? ENOTDIR : made));
        return false;
    }
    return true;
}

// Makes an empty file, which SQLite takes for an empty database, readable by its owner alone;
// its journal files take the same permissions.
bool makePrivateFile(const QString &path, QString *error)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 && errno != EEXIST) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (fd >= 0)
        ::close(fd);
    return true;
}

std::optional<HistoryFailure> madePrivateFile(const QString &path)
{
    QString why;
    if (!makePrivateFile(path, &why))
        return HistoryFailure{Kind::Unwritable, Operation::Open,
                              QStringLiteral("create %1").arg(path), why};
    return std::nullopt;
}

std::atomic<int> connections{0};

} // namespace

Transaction::Transaction(const QSqlDatabase &db, Lock lock) : m_query(db)
{
    m_active = m_query.exec(lock == Lock::Immediate ? QStringLiteral("BEGIN IMMEDIATE")
                                                    : QStringLiteral("BEGIN"));
}

Transaction::~Transaction()
{
    if (m_active)
        m_query.exec(QStringLiteral("ROLLBACK"));
}

bool Transaction::commit()
{
    // A COMMIT that fails leaves the transaction open, to be rolled back.
    if (m_query.exec(QStringLiteral("COMMIT")))
        m_active = false;
    return !m_active;
}

Database::Database(const QString &file, bool recording, std::chrono::milliseconds lockWait)
    : m_file(file), m_recording(recording),
      m_connection(QStringLiteral("varn-history-%1").arg(++connections)),
      m_lockWaitMs(int(lockWait.count()))
{}

Database::~Database()
{
    close();
}

QSqlDatabase Database::connection() const
{
    return QSqlDatabase::database(m_connection, false);
}

void Database::setLockWait(std::chrono::milliseconds wait)
{
    m_lockWaitMs = int(wait.count());
    if (m_open)
        QSqlQuery(connection()).exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(m_lockWaitMs));
}

void Database::close()
{
    if (QSqlDatabase::contains(m_connection)) {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
    m_open = false;
    m_dataVersion.reset();
}

Database::Verdict Database::connect(bool readOnly, HistoryFailure *failure)
{
    close();
    const auto failed = [failure](const QSqlQuery &query) {
        *failure = failureOf(Operation::Open, query);
        return isDamage(query.lastError()) ? Verdict::Damaged : Verdict::Failed;
    };
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(m_file);
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_lockWaitMs);
        if (readOnly)
            options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        db.setConnectOptions(options);
        if (!db.open()) {
            *failure =
                failureOf(Operation::Open, QStringLiteral("open %1").arg(m_file), db.lastError());
            return isDamage(db.lastError()) ? Verdict::Damaged : Verdict::Failed;
        }
        m_readOnly = readOnly;

        int version = 0;
        QStringList tables;
        {
            // Every check reads one snapshot of the file: another copy of the program making it
            // at this moment is seen before or after, never half-way (its tables, say, without
            // its version), which would have its new file taken for another program's and moved
            // aside.
            Transaction snapshot(db, Transaction::Lock::Deferred);
            if (!snapshot.begun())
                return failed(snapshot.query());
            QSqlQuery query(db);
            query.setForwardOnly(true);
            // The version first: it is the first read of the file, and tells a file that is no
            // database.
            if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
                return failed(query);
            version = query.value(0).toInt();
            // A cheap check of every page, so that a truncated file is found now rather than at
            // a write.
            if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next())
                return failed(query);
            if (query.value(0).toString() != QLatin1String("ok")) {
                *failure = {Kind::Damaged, Operation::Open, query.lastQuery(),
                            query.value(0).toString()};
                return Verdict::Damaged;
            }
            if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
                return failed(query);
            while (query.next())
                tables << query.value(0).toString();
        }

        const bool ours = tables.contains(QLatin1String(schema::attempt::table)) &&
                          tables.contains(QLatin1String(schema::slot::table));
        if (version > schema::version) {
            if (!ours) {
                *failure = {Kind::Damaged,
                            Operation::Open,
                            {},
                            QStringLiteral("version %1 without a history's tables").arg(version)};
                return Verdict::Damaged;
            }
            m_open = true;
            return Verdict::Newer;
        }
        // Another program's tables, or ours with some missing.
        if ((version == 0 && !tables.isEmpty()) || (version > 0 && !ours)) {
            *failure = {Kind::Damaged,
                        Operation::Open,
                        {},
                        QStringLiteral("not a history of attempts (tables: %1)")
                            .arg(tables.join(QStringLiteral(", ")))};
            return Verdict::Damaged;
        }
        m_noTables = tables.isEmpty();
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!readOnly) {
            // The write-ahead log lets a reader and a writer work at once, and keeps every
            // committed attempt whole if the program dies part-way through a write.
            query.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
            query.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
        }
        query.exec(QStringLiteral("PRAGMA foreign_keys = ON"));

        if (version < schema::version && !readOnly) {
            // Immediate: of two copies upgrading one file at once, the second waits and finds it
            // done.
            Transaction upgrade(db, Transaction::Lock::Immediate);
            if (!upgrade.begun())
                return failed(upgrade.query());
            int now = 0;
            bool ok = query.exec(QStringLiteral("PRAGMA user_version")) && query.next();
            if (ok)
                now = query.value(0).toInt();
            query.finish();
            schema::UpgradeFailure upgradeFailure;
            if (!ok) {
                upgradeFailure = {query.lastQuery(), query.lastError()};
            } else if (now < schema::version) {
                ok = schema::upgrade(db, now, &upgradeFailure);
            }
            if (ok && !upgrade.commit()) {
                ok = false;
                upgradeFailure = {upgrade.query().lastQuery(), upgrade.query().lastError()};
            }
            if (!ok) {
                *failure =
                    failureOf(Operation::Open, upgradeFailure.statement, upgradeFailure.error);
                return Verdict::Failed;
            }
            m_noTables = false;
        }
        if (query.exec(QStringLiteral("PRAGMA data_version")) && query.next())
            m_dataVersion = query.value(0).toLongLong();
    }
    m_open = true;
    return Verdict::Usable;
}

std::optional<HistoryFailure> Database::moveAside(QString *asideName)
{
    close();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = m_file + QStringLiteral(".broken-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = m_file + QStringLiteral(".broken-%1-%2").arg(stamp).arg(n);
    if (!QFile::rename(m_file, aside))
        return HistoryFailure{Kind::Damaged, Operation::Open,
                              QStringLiteral("rename %1").arg(m_file),
                              QStringLiteral("could not be moved aside")};
    // A log or index left by the damaged file belongs to it, not to the new one.
    for (const char *suffix : {"-wal", "-shm", "-journal"}) {
        const QString companion = m_file + QLatin1String(suffix);
        if (QFileInfo::exists(companion))
            QFile::rename(companion, aside + QLatin1String(suffix));
    }
    *asideName = QFileInfo(aside).fileName();
    return std::nullopt;
}

Database::Opened Database::open(bool create)
{
    Opened opened;
    if (m_open)
        return opened;
    const auto notThere = [] {
        return HistoryFailure{Kind::NotFound, Operation::Open, {}, QStringLiteral("no file")};
    };
    if (m_file.isEmpty()) {
        opened.failure = notThere();
        return opened;
    }
    if (!QFileInfo::exists(m_file)) {
        // Nothing is made for a look at an empty history.
        if (!create || !m_recording) {
            opened.failure = notThere();
            return opened;
        }
        const QString folder = QFileInfo(m_file).absolutePath();
        QString why;
        if (!makePrivateFolder(folder, &why)) {
            opened.failure = HistoryFailure{Kind::Unwritable, Operation::Open,
                                            QStringLiteral("mkdir %1").arg(folder), why};
            return opened;
        }
        if ((opened.failure = madePrivateFile(m_file)))
            return opened;
    }
    HistoryFailure failure;
    const Verdict verdict = connect(!m_recording, &failure);
    if (verdict == Verdict::Usable) {
        opened.asFound = m_recording;
        return opened;
    }
    if (verdict == Verdict::Newer) {
        if (m_recording) {
            // Opened again to be only read, so that nothing can write to it by mistake.
            if (connect(true, &failure) != Verdict::Newer) {
                close();
                opened.failure = failure;
                return opened;
            }
            opened.newerVersion = true;
        }
        return opened;
    }
    close();
    if (verdict == Verdict::Failed || !m_recording) {
        opened.failure = failure;
        return opened;
    }
    if ((opened.failure = moveAside(&opened.movedAsideTo)))
        return opened;
    if ((opened.failure = madePrivateFile(m_file)))
        return opened;
    if (connect(false, &failure) != Verdict::Usable) {
        close();
        opened.failure = failure;
    }
    return opened;
}

bool Database::changedElsewhere()
{
    if (m_file.isEmpty())
        return false;
    if (!m_open)
        return QFileInfo::exists(m_file);
    std::optional<qint64> now;
    {
        QSqlQuery query(connection());
        if (query.exec(QStringLiteral("PRAGMA data_version")) && query.next())
            now = query.value(0).toLongLong();
    }
    if (!now || now == m_dataVersion)
        return false;
    m_dataVersion = now;
    return true;
}

} // namespace varn::historydb
