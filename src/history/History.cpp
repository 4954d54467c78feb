#include "History.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>
#include <atomic>
#include <map>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varn {

namespace {

constexpr int busyTimeoutMs = 5000;

// SQLite's result codes for a file that is not a database, or one whose pages do not hold
// together.
bool isDamage(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("26") || code == QLatin1String("11");
}

QString errorText(const QSqlError &error)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.trimmed();
}

// Times are kept in UTC, in ISO 8601 text that sorts as the times do and reads as they are.
QVariant timeValue(const std::optional<QDateTime> &when)
{
    if (!when || !when->isValid())
        return QVariant(QMetaType::fromType<QString>());
    return when->toUTC().toString(Qt::ISODateWithMs);
}

std::optional<QDateTime> timeFrom(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    const QString text = value.toString();
    // The form this program writes, read field by field: a thousand rows are read at once.
    QDateTime when;
    if (text.size() == 24 && text.endsWith(QLatin1Char('Z'))) {
        const auto field = [&](int from, int length) {
            return QStringView(text).mid(from, length).toInt();
        };
        when = QDateTime(QDate(field(0, 4), field(5, 2), field(8, 2)),
                         QTime(field(11, 2), field(14, 2), field(17, 2), field(20, 3)), Qt::UTC);
    }
    if (!when.isValid())
        when = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!when.isValid())
        return std::nullopt;
    return when;
}

template <typename T> QVariant optionalValue(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant(QMetaType::fromType<T>());
}

QString tickedValue(const QList<int> &boxes)
{
    QStringList parts;
    for (int box : boxes)
        parts << QString::number(box);
    // An unanswered slot is an empty text, not NULL: a null QString binds as NULL.
    return boxes.isEmpty() ? QStringLiteral("") : parts.join(QLatin1Char(' '));
}

QList<int> tickedFrom(const QString &text)
{
    QList<int> boxes;
    for (const QString &part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        boxes << part.toInt();
    return boxes;
}

// Reads one slot of an attempt from the query's columns from `first` on: the slot's number,
// its ticks, whether it scored, its points and its last change. A number that is no slot is
// passed over.
void readSlot(const QSqlQuery &query, int first, AttemptRecord &record)
{
    const int n = query.value(first).toInt();
    if (n < 1 || n > ExamPaper::slotCount)
        return;
    SlotRecord &slot = record.slots[static_cast<std::size_t>(n - 1)];
    slot.ticked = tickedFrom(query.value(first + 1).toString());
    slot.scored = query.value(first + 2).toInt() != 0;
    slot.points = query.value(first + 3).toInt();
    if (!query.value(first + 4).isNull())
        slot.lastChange = query.value(first + 4).toLongLong();
}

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
        *error = QStringLiteral("%1: %2").arg(
            sofar, QString::fromLocal8Bit(std::strerror(made == EEXIST ? ENOTDIR : made)));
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
        *error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (fd >= 0)
        ::close(fd);
    return true;
}

const char *const createStatements[] = {
    "CREATE TABLE attempt ("
    " id INTEGER PRIMARY KEY,"
    " attempt_key TEXT NOT NULL UNIQUE,"
    " paper TEXT NOT NULL,"
    " started_at TEXT,"
    " scored_at TEXT NOT NULL,"
    " time_limit_minutes INTEGER,"
    " time_used_seconds INTEGER,"
    " timed_out INTEGER NOT NULL,"
    " total INTEGER NOT NULL,"
    " section1 INTEGER NOT NULL, section2 INTEGER NOT NULL, section3 INTEGER NOT NULL,"
    " section4 INTEGER NOT NULL, section5 INTEGER NOT NULL)",
    "CREATE TABLE attempt_slot ("
    " attempt_id INTEGER NOT NULL REFERENCES attempt(id) ON DELETE CASCADE,"
    " slot INTEGER NOT NULL,"
    " ticked TEXT NOT NULL,"
    " scored INTEGER NOT NULL,"
    " points INTEGER NOT NULL,"
    " last_change_seconds INTEGER,"
    " PRIMARY KEY (attempt_id, slot)) WITHOUT ROWID",
    "CREATE INDEX attempt_by_paper ON attempt(paper, scored_at)",
};

constexpr const char *attemptColumns =
    "id, attempt_key, paper, started_at, scored_at, time_limit_minutes, time_used_seconds,"
    " timed_out, total, section1, section2, section3, section4, section5";

AttemptRecord attemptFrom(const QSqlQuery &query)
{
    AttemptRecord record;
    record.id = query.value(0).toLongLong();
    record.key = query.value(1).toString();
    record.paper = query.value(2).toString();
    record.startedAt = timeFrom(query.value(3));
    record.scoredAt = timeFrom(query.value(4)).value_or(QDateTime());
    if (!query.value(5).isNull())
        record.timeLimit = query.value(5).toInt();
    if (!query.value(6).isNull())
        record.timeUsed = query.value(6).toLongLong();
    record.timedOut = query.value(7).toInt() != 0;
    record.total = query.value(8).toInt();
    for (int s = 0; s < int(record.sections.size()); ++s)
        record.sections[static_cast<std::size_t>(s)] = query.value(9 + s).toInt();
    return record;
}

std::atomic<int> connections{0};

} // namespace

History::History(const QString &file, Access access, QObject *parent)
    : QObject(parent), m_file(file), m_access(access),
      m_connection(QStringLiteral("varn-history-%1").arg(++connections))
{}

History::~History()
{
    disconnect();
}

QString History::defaultFile()
{
    // Qt reads XDG_DATA_HOME and falls back to ~/.local/share as the desktop's rules say.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/varn/history.sqlite");
}

void History::disconnect()
{
    if (QSqlDatabase::contains(m_connection)) {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
    m_open = false;
}

History::Verdict History::inspect(QSqlQuery &query, int &version, QStringList &tables)
{
    // The version first: it is the first read of the file, and tells a file that is no database.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        m_lastError = errorText(query.lastError());
        return isDamage(query.lastError()) ? Verdict::Damaged : Verdict::Failed;
    }
    version = query.value(0).toInt();
    // A cheap check of every page, so that a truncated file is found now rather than at a write.
    if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next()) {
        m_lastError = errorText(query.lastError());
        return isDamage(query.lastError()) ? Verdict::Damaged : Verdict::Failed;
    }
    if (query.value(0).toString() != QLatin1String("ok")) {
        m_lastError = query.value(0).toString();
        return Verdict::Damaged;
    }
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        m_lastError = errorText(query.lastError());
        return isDamage(query.lastError()) ? Verdict::Damaged : Verdict::Failed;
    }
    while (query.next())
        tables << query.value(0).toString();
    const bool ours =
        tables.contains(QLatin1String("attempt")) && tables.contains(QLatin1String("attempt_slot"));
    if (version > schemaVersion)
        return ours ? Verdict::Newer : Verdict::Damaged;
    // Another program's tables, or ours with some missing.
    if ((version == 0 && !tables.isEmpty()) || (version > 0 && !ours)) {
        m_lastError = QStringLiteral("not a history of attempts (tables: %1)")
                          .arg(tables.join(QStringLiteral(", ")));
        return Verdict::Damaged;
    }
    return Verdict::Usable;
}

History::Verdict History::connect(bool readOnly)
{
    disconnect();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_file);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs);
    if (readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    if (!db.open()) {
        m_lastError = errorText(db.lastError());
        return isDamage(db.lastError()) ? Verdict::Damaged : Verdict::Failed;
    }
    m_readOnly = readOnly;

    QSqlQuery query(db);
    // Every check reads one snapshot of the file: another copy of the program making it at this
    // moment is seen before or after, never half-way (its tables, say, without its version),
    // which would have its new file taken for another program's and moved aside.
    if (!query.exec(QStringLiteral("BEGIN"))) {
        m_lastError = errorText(query.lastError());
        return Verdict::Failed;
    }
    int version = 0;
    QStringList tables;
    const Verdict verdict = inspect(query, version, tables);
    query.finish();
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    if (verdict != Verdict::Usable)
        return verdict;
    m_noTables = tables.isEmpty();
    if (!readOnly) {
        // The write-ahead log lets a reader and a writer work at once, and keeps every committed
        // attempt whole if the program dies part-way through a write.
        query.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        query.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    }
    query.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    m_open = true;
    if (version == 0 && !readOnly) {
        if (!createSchema()) {
            disconnect();
            return Verdict::Failed;
        }
        m_noTables = false;
    }
    return Verdict::Usable;
}

bool History::createSchema()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery query(db);
    // Immediate: of two copies starting a new file at once, the second waits and finds it made.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        m_lastError = errorText(query.lastError());
        return false;
    }
    bool ok = query.exec(QStringLiteral("PRAGMA user_version")) && query.next();
    if (ok && query.value(0).toInt() == 0) {
        for (const char *statement : createStatements)
            ok = ok && query.exec(QString::fromLatin1(statement));
        ok = ok && query.exec(QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion));
    }
    if (!ok) {
        m_lastError = errorText(query.lastError());
        query.exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    if (!query.exec(QStringLiteral("COMMIT"))) {
        m_lastError = errorText(query.lastError());
        query.exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    return true;
}

bool History::moveAside()
{
    disconnect();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = m_file + QStringLiteral(".broken-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = m_file + QStringLiteral(".broken-%1-%2").arg(stamp).arg(n);
    if (!QFile::rename(m_file, aside)) {
        m_lastError = QStringLiteral("%1 could not be moved aside").arg(m_file);
        return false;
    }
    // A log or index left by the damaged file belongs to it, not to the new one.
    for (const char *suffix : {"-wal", "-shm", "-journal"}) {
        const QString companion = m_file + QLatin1String(suffix);
        if (QFileInfo::exists(companion))
            QFile::rename(companion, aside + QLatin1String(suffix));
    }
    m_notice = QStringLiteral("記録のファイルが壊れていたため %1 に移し、新しく記録を始めました。")
                   .arg(QFileInfo(aside).fileName());
    return true;
}

bool History::open(bool create)
{
    if (m_open)
        return true;
    if (m_file.isEmpty())
        return false;
    const bool recording = m_access == Access::Record;
    if (!QFileInfo::exists(m_file)) {
        // Nothing is made for a look at an empty history.
        if (!create || !recording)
            return false;
        QString why;
        if (!makePrivateFolder(QFileInfo(m_file).absolutePath(), &why) ||
            !makePrivateFile(m_file, &why))
            return fail(why);
    }
    switch (connect(!recording)) {
    case Verdict::Usable:
        return true;
    case Verdict::Newer:
        if (!recording)
            return m_open = true;
        if (connect(true) == Verdict::Newer) {
            m_open = true;
            m_notice = QStringLiteral(
                "記録のファイルは新しい版の varn で作られたため、読み取り専用で開いています。");
            return true;
        }
        return fail(m_lastError);
    case Verdict::Damaged:
        if (!recording)
            return fail(
                QStringLiteral("%1: not a history of attempts (%2)").arg(m_file, m_lastError));
        if (!moveAside())
            return fail(m_lastError);
        {
            QString why;
            if (!makePrivateFile(m_file, &why))
                return fail(why);
        }
        return connect(false) == Verdict::Usable || fail(m_lastError);
    case Verdict::Failed:
        break;
    }
    return fail(m_lastError);
}

bool History::fail(const QString &why)
{
    disconnect();
    m_lastError = why;
    return false;
}

bool History::record(AttemptRecord &record)
{
    const auto refused = [this, &record](const QString &why) {
        m_recordFailure =
            QStringLiteral("%1 の解答は記録できませんでした（%2）。")
                .arg(record.scoredAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                     why);
        m_lastError = why;
        return false;
    };
    if (m_file.isEmpty() || m_access != Access::Record)
        return false;
    if (!open(true))
        return refused(m_lastError);
    if (m_readOnly)
        return refused(QStringLiteral("新しい版の varn の記録には書き込めません"));

    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery query(db);
    // Immediate: the write lock is taken, or waited for, before anything is read.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return refused(errorText(query.lastError()));
    const auto rollBack = [&](const QSqlQuery &failed) {
        const QString why = errorText(failed.lastError());
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return refused(why);
    };

    query.prepare(QStringLiteral(
        "INSERT INTO attempt (attempt_key, paper, started_at, scored_at, time_limit_minutes,"
        " time_used_seconds, timed_out, total, section1, section2, section3, section4, section5)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
        " ON CONFLICT (attempt_key) DO UPDATE SET paper = excluded.paper,"
        " started_at = excluded.started_at, scored_at = excluded.scored_at,"
        " time_limit_minutes = excluded.time_limit_minutes,"
        " time_used_seconds = excluded.time_used_seconds, timed_out = excluded.timed_out,"
        " total = excluded.total, section1 = excluded.section1, section2 = excluded.section2,"
        " section3 = excluded.section3, section4 = excluded.section4,"
        " section5 = excluded.section5"));
    query.addBindValue(record.key);
    query.addBindValue(record.paper);
    query.addBindValue(timeValue(record.startedAt));
    query.addBindValue(timeValue(record.scoredAt));
    query.addBindValue(optionalValue(record.timeLimit));
    query.addBindValue(optionalValue(record.timeUsed));
    query.addBindValue(record.timedOut ? 1 : 0);
    query.addBindValue(record.total);
    for (int score : record.sections)
        query.addBindValue(score);
    if (!query.exec())
        return rollBack(query);

    QSqlQuery find(db);
    find.prepare(QStringLiteral("SELECT id FROM attempt WHERE attempt_key = ?"));
    find.addBindValue(record.key);
    if (!find.exec() || !find.next())
        return rollBack(find);
    const qint64 id = find.value(0).toLongLong();
    find.finish();

    QSqlQuery clear(db);
    clear.prepare(QStringLiteral("DELETE FROM attempt_slot WHERE attempt_id = ?"));
    clear.addBindValue(id);
    if (!clear.exec())
        return rollBack(clear);

    QSqlQuery slot(db);
    slot.prepare(QStringLiteral("INSERT INTO attempt_slot (attempt_id, slot, ticked, scored,"
                                " points, last_change_seconds) VALUES (?, ?, ?, ?, ?, ?)"));
    for (int n = 1; n <= ExamPaper::slotCount; ++n) {
        const SlotRecord &s = record.slots[static_cast<std::size_t>(n - 1)];
        slot.bindValue(0, id);
        slot.bindValue(1, n);
        slot.bindValue(2, tickedValue(s.ticked));
        slot.bindValue(3, s.scored ? 1 : 0);
        slot.bindValue(4, s.points);
        slot.bindValue(5, optionalValue(s.lastChange));
        if (!slot.exec())
            return rollBack(slot);
    }
    if (!query.exec(QStringLiteral("COMMIT")))
        return rollBack(query);
    record.id = id;
    Q_EMIT changed();
    return true;
}

std::vector<AttemptRecord> History::attempts(bool withSlots, Scope scope)
{
    std::vector<AttemptRecord> records;
    if (!open(false) || m_noTables)
        return records;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    const QString where =
        scope == Scope::ThisPaper ? QStringLiteral(" WHERE paper = ?") : QString();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Newest first: by when the attempt began, or was scored when it had no Start.
    query.prepare(QStringLiteral("SELECT %1 FROM attempt%2"
                                 " ORDER BY COALESCE(started_at, scored_at) DESC, id DESC")
                      .arg(QLatin1String(attemptColumns), where));
    if (scope == Scope::ThisPaper)
        query.addBindValue(paperIdentity());
    if (!query.exec()) {
        m_lastError = errorText(query.lastError());
        return records;
    }
    while (query.next())
        records.push_back(attemptFrom(query));
    if (!withSlots || records.empty())
        return records;

    std::map<qint64, std::size_t> index;
    for (std::size_t i = 0; i < records.size(); ++i)
        index[records[i].id] = i;
    QSqlQuery slots(db);
    slots.setForwardOnly(true);
    slots.prepare(
        QStringLiteral("SELECT s.attempt_id, s.slot, s.ticked, s.scored, s.points,"
                       " s.last_change_seconds FROM attempt_slot s"
                       " JOIN attempt a ON a.id = s.attempt_id%1")
            .arg(scope == Scope::ThisPaper ? QStringLiteral(" WHERE a.paper = ?") : QString()));
    if (scope == Scope::ThisPaper)
        slots.addBindValue(paperIdentity());
    if (!slots.exec()) {
        m_lastError = errorText(slots.lastError());
        return records;
    }
    while (slots.next()) {
        const auto found = index.find(slots.value(0).toLongLong());
        if (found != index.end())
            readSlot(slots, 1, records[found->second]);
    }
    return records;
}

std::optional<AttemptRecord> History::attempt(qint64 id)
{
    if (!open(false) || m_noTables)
        return std::nullopt;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT %1 FROM attempt WHERE id = ? AND paper = ?")
                      .arg(QLatin1String(attemptColumns)));
    query.addBindValue(id);
    query.addBindValue(paperIdentity());
    if (!query.exec() || !query.next())
        return std::nullopt;
    AttemptRecord record = attemptFrom(query);
    query.prepare(QStringLiteral("SELECT slot, ticked, scored, points, last_change_seconds"
                                 " FROM attempt_slot WHERE attempt_id = ?"));
    query.addBindValue(id);
    if (!query.exec())
        return std::nullopt;
    while (query.next())
        readSlot(query, 0, record);
    return record;
}

std::vector<SlotRate> History::slotRates()
{
    std::vector<SlotRate> rates;
    for (int n = 1; n <= ExamPaper::slotCount; ++n)
        rates.push_back({n, 0, 0});
    if (open(false) && !m_noTables) {
        QSqlQuery query(QSqlDatabase::database(m_connection, false));
        query.setForwardOnly(true);
        query.prepare(QStringLiteral("SELECT s.slot, SUM(s.scored), COUNT(*) FROM attempt_slot s"
                                     " JOIN attempt a ON a.id = s.attempt_id WHERE a.paper = ?"
                                     " GROUP BY s.slot"));
        query.addBindValue(paperIdentity());
        if (query.exec()) {
            while (query.next()) {
                const int n = query.value(0).toInt();
                if (n >= 1 && n <= ExamPaper::slotCount)
                    rates[static_cast<std::size_t>(n - 1)] = {n, query.value(1).toInt(),
                                                              query.value(2).toInt()};
            }
        }
    }
    sortWeakestFirst(rates);
    return rates;
}

bool History::remove(qint64 id)
{
    if (!open(false) || m_readOnly)
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    QSqlQuery slots(db);
    slots.prepare(QStringLiteral("DELETE FROM attempt_slot WHERE attempt_id = ?"));
    slots.addBindValue(id);
    QSqlQuery row(db);
    row.prepare(QStringLiteral("DELETE FROM attempt WHERE id = ?"));
    row.addBindValue(id);
    if (!slots.exec() || !row.exec() || row.numRowsAffected() != 1 ||
        !query.exec(QStringLiteral("COMMIT"))) {
        m_lastError = errorText(row.lastError());
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    Q_EMIT changed();
    return true;
}

bool History::removeAll()
{
    if (!open(false) || m_readOnly)
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    QSqlQuery slots(db);
    slots.prepare(QStringLiteral("DELETE FROM attempt_slot WHERE attempt_id IN"
                                 " (SELECT id FROM attempt WHERE paper = ?)"));
    slots.addBindValue(paperIdentity());
    QSqlQuery rows(db);
    rows.prepare(QStringLiteral("DELETE FROM attempt WHERE paper = ?"));
    rows.addBindValue(paperIdentity());
    if (!slots.exec() || !rows.exec() || !query.exec(QStringLiteral("COMMIT"))) {
        m_lastError = errorText(rows.lastError());
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    Q_EMIT changed();
    return true;
}

bool History::exportCsv(const QString &path, QString *error)
{
    // A history that does not exist yet exports as a header alone.
    const bool exists = QFileInfo::exists(m_file);
    if (exists && !open(false)) {
        *error = m_lastError;
        return false;
    }
    m_lastError.clear();
    const std::vector<AttemptRecord> records =
        exists ? attempts(true, Scope::AllPapers) : std::vector<AttemptRecord>{};
    if (!m_lastError.isEmpty()) {
        *error = QStringLiteral("%1: %2").arg(m_file, m_lastError);
        return false;
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, out.errorString());
        return false;
    }
    const QByteArray csv = historyCsv(records);
    if (out.write(csv) != csv.size() || !out.commit()) {
        *error = QStringLiteral("%1: %2").arg(path, out.errorString());
        return false;
    }
    return true;
}

QStringList History::notices() const
{
    QStringList lines;
    if (!m_notice.isEmpty())
        lines << m_notice;
    if (!m_recordFailure.isEmpty())
        lines << m_recordFailure;
    return lines;
}

} // namespace varn
