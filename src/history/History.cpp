#include "History.h"

#include "HistoryCsv.h"
#include "HistoryDatabase.h"
#include "HistoryRead.h"
#include "HistoryWrite.h"
#include "PendingAttempts.h"

#include <QSaveFile>
#include <QStandardPaths>
#include <cstdio>

namespace varn {

namespace {

using Kind = HistoryFailure::Kind;
using Operation = HistoryFailure::Operation;

} // namespace

History::History(const QString &file, Access access, QObject *parent)
    : QObject(parent), m_file(file), m_access(access),
      m_db(std::make_unique<historydb::Database>(file, access == Access::Record, defaultLockWait))
{
    m_retry.setInterval(retryInterval);
    QObject::connect(&m_retry, &QTimer::timeout, this, [this] { retryWaiting(); });
}

History::~History()
{
    m_retry.stop();
    if (!m_waiting.empty())
        keepWaitingForNextRun();
}

QString History::defaultFile()
{
    // Qt reads XDG_DATA_HOME and falls back to ~/.local/share as the desktop's rules say.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/varn/history.sqlite");
}

bool History::isReadOnly() const
{
    return m_db->isReadOnly();
}

void History::setLockWait(std::chrono::milliseconds wait)
{
    m_db->setLockWait(wait);
}

std::optional<HistoryFailure> History::open(bool create)
{
    if (m_db->isOpen())
        return std::nullopt;
    historydb::Database::Opened opened = m_db->open(create);
    if (!opened.movedAsideTo.isEmpty())
        m_status.movedAsideTo = opened.movedAsideTo;
    if (opened.newerVersion)
        m_status.newerVersion = true;
    // What the last run left waiting is written once the caller is done with the file: a read in
    // progress is not interrupted by a write and the window's refresh it brings.
    if (opened.asFound && !m_lastRunTaken)
        QMetaObject::invokeMethod(
            this, [this] { takeWaitingFromLastRun(); }, Qt::QueuedConnection);
    return std::move(opened.failure);
}

bool History::openToRead(std::optional<HistoryFailure> &failure)
{
    if (std::optional<HistoryFailure> opened = open(false)) {
        // No file yet is an empty history, not a fault.
        if (opened->kind != Kind::NotFound)
            failure = std::move(opened);
        return false;
    }
    return !m_db->hasNoTables();
}

HistoryOutcome History::record(AttemptRecord &record)
{
    if (m_file.isEmpty() || m_access != Access::Record)
        return HistoryOutcome::failed(
            {Kind::ReadOnly, Operation::Record, {}, QStringLiteral("no history is kept")});
    takeWaitingFromLastRun();
    // One that waits is followed by the rest: the history keeps them in the order they came.
    if (!m_waiting.empty()) {
        const auto same = std::find_if(m_waiting.begin(), m_waiting.end(),
                                       [&](const AttemptRecord &w) { return w.key == record.key; });
        if (same != m_waiting.end())
            *same = record;
        else
            m_waiting.push_back(record);
        retryWaiting();
        const auto still =
            std::find_if(m_waiting.begin(), m_waiting.end(),
                         [&](const AttemptRecord &w) { return w.key == record.key; });
        if (still == m_waiting.end())
            return HistoryOutcome::done();
        return HistoryOutcome::deferred(
            {Kind::Busy, Operation::Record, {}, QStringLiteral("waiting for the file's lock")});
    }
    HistoryOutcome outcome = write(record);
    if (outcome.isFailed() && outcome.failure()->kind == Kind::Busy) {
        m_waiting.push_back(record);
        m_retry.start();
        Q_EMIT waitingChanged();
        return HistoryOutcome::deferred(*outcome.failure());
    }
    return outcome;
}

HistoryOutcome History::write(AttemptRecord &record)
{
    const auto lost = [this, &record](HistoryFailure why) {
        why.operation = Operation::Record;
        if (why.kind != Kind::Busy) {
            m_status.lostAttempt = why;
            m_status.lostAttemptScoredAt = record.scoredAt;
        }
        return HistoryOutcome::failed(std::move(why));
    };
    if (const std::optional<HistoryFailure> failure = open(true))
        return lost(*failure);
    if (m_db->isReadOnly())
        return lost({Kind::ReadOnly,
                     Operation::Record,
                     {},
                     QStringLiteral("a newer version's file is only read")});
    qint64 id = 0;
    if (std::optional<HistoryFailure> failure =
            historydb::writeAttempt(m_db->connection(), record, &id))
        return lost(std::move(*failure));
    record.id = id;
    m_status.lostAttempt.reset();
    Q_EMIT changed();
    return HistoryOutcome::done();
}

void History::takeWaitingFromLastRun()
{
    if (m_lastRunTaken || m_file.isEmpty() || m_access != Access::Record)
        return;
    m_lastRunTaken = true;
    QString error;
    std::vector<AttemptRecord> left = pending::load(pending::fileFor(m_file), &error);
    if (!error.isEmpty())
        std::fprintf(stderr, "varn: the attempts left waiting by the last run: %s\n",
                     qUtf8Printable(error));
    if (left.empty())
        return;
    m_status.waitingFromLastRun = int(left.size());
    // Those of this run, if any, came after them.
    left.insert(left.end(), m_waiting.begin(), m_waiting.end());
    m_waiting = std::move(left);
    Q_EMIT waitingChanged();
    retryWaiting();
}

void History::retryWaiting()
{
    const std::size_t before = m_waiting.size();
    const int fromLastRun = m_status.waitingFromLastRun - m_status.writtenFromLastRun;
    std::size_t written = 0;
    while (written < m_waiting.size()) {
        const HistoryOutcome outcome = write(m_waiting[written]);
        if (outcome.isFailed() && outcome.failure()->kind == Kind::Busy)
            break;
        // Written, or refused for good (the window says why): it waits no more.
        ++written;
    }
    m_waiting.erase(m_waiting.begin(), m_waiting.begin() + std::ptrdiff_t(written));
    m_status.writtenFromLastRun += std::min(int(written), fromLastRun);
    if (m_waiting.empty()) {
        m_retry.stop();
        if (m_status.waitingFromLastRun > 0) {
            // Everything the last run left is in the history now.
            QString error;
            if (!pending::save(pending::fileFor(m_file), {}, &error))
                std::fprintf(stderr, "varn: %s\n", qUtf8Printable(error));
        }
    } else if (!m_retry.isActive()) {
        m_retry.start();
    }
    if (m_waiting.size() != before)
        Q_EMIT waitingChanged();
}

void History::keepWaitingForNextRun()
{
    // Nobody waits on the exam any more: one longer try.
    setLockWait(lastTryWait);
    retryWaiting();
    if (m_waiting.empty())
        return;
    const QString path = pending::fileFor(m_file);
    QString error;
    const int count = int(m_waiting.size());
    if (pending::save(path, m_waiting, &error)) {
        std::fprintf(stderr,
                     "varn: %d attempt(s) could not be written to %s, which another program is"
                     " using; they are kept in %s and will be written at the next run\n",
                     count, qUtf8Printable(m_file), qUtf8Printable(path));
    } else {
        std::fprintf(stderr,
                     "varn: %d attempt(s) could not be written to %s, nor kept for the next run:"
                     " %s\n",
                     count, qUtf8Printable(m_file), qUtf8Printable(error));
    }
}

HistoryRead<std::vector<AttemptRecord>> History::paperAttempts(const QString &paperId,
                                                               bool withSlots)
{
    HistoryRead<std::vector<AttemptRecord>> read;
    if (openToRead(read.failure))
        read = historydb::readAttempts(m_db->connection(), paperId, withSlots);
    return read;
}

HistoryRead<std::optional<AttemptRecord>> History::paperAttempt(const QString &paperId, qint64 id)
{
    HistoryRead<std::optional<AttemptRecord>> read;
    if (openToRead(read.failure))
        read = historydb::readAttempt(m_db->connection(), paperId, id);
    return read;
}

HistoryRead<std::vector<SlotRate>> History::paperSlotRates(const QString &paperId)
{
    HistoryRead<std::vector<SlotRate>> read;
    if (openToRead(read.failure))
        read = historydb::readSlotRates(m_db->connection(), paperId);
    return read;
}

HistoryRead<std::vector<PaperSummary>> History::papers()
{
    HistoryRead<std::vector<PaperSummary>> read;
    if (openToRead(read.failure))
        read = historydb::readPapers(m_db->connection());
    return read;
}

HistoryOutcome History::remove(qint64 id)
{
    return removeWhere(Operation::Remove, schema::attempt::id, id, true);
}

HistoryOutcome History::removePaper(const QString &paperId)
{
    return removeWhere(Operation::RemoveAll, schema::attempt::paperId, paperId, false);
}

HistoryOutcome History::removeWhere(Operation operation, const char *column, const QVariant &value,
                                    bool oneAttempt)
{
    if (const std::optional<HistoryFailure> failure = open(false)) {
        HistoryFailure why = *failure;
        why.operation = operation;
        return HistoryOutcome::failed(why);
    }
    if (m_db->isReadOnly())
        return HistoryOutcome::failed(
            {Kind::ReadOnly, operation, {}, QStringLiteral("the file is only read")});
    if (std::optional<HistoryFailure> failure =
            historydb::removeAttempts(m_db->connection(), operation, column, value, oneAttempt))
        return HistoryOutcome::failed(std::move(*failure));
    Q_EMIT changed();
    return HistoryOutcome::done();
}

HistoryOutcome History::exportCsv(const QString &path)
{
    return writeCsv(path, std::nullopt);
}

HistoryOutcome History::exportPaperCsv(const QString &path, const QString &paperId)
{
    return writeCsv(path, paperId);
}

HistoryOutcome History::writeCsv(const QString &path, const std::optional<QString> &paperId)
{
    // A history that does not exist yet exports as a header alone.
    HistoryRead<std::vector<AttemptRecord>> read;
    if (openToRead(read.failure))
        read = historydb::readAttempts(m_db->connection(), paperId, true);
    if (read.failure) {
        HistoryFailure why = *read.failure;
        why.operation = Operation::Export;
        why.error = QStringLiteral("%1: %2").arg(m_file, why.error);
        return HistoryOutcome::failed(why);
    }
    const auto unwritable = [&path](const QString &error) {
        return HistoryOutcome::failed(
            {Kind::Unwritable, Operation::Export, QStringLiteral("write %1").arg(path), error});
    };
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return unwritable(QStringLiteral("%1: %2").arg(path, out.errorString()));
    const QByteArray csv = historyCsv(read.value);
    if (out.write(csv) != csv.size() || !out.commit())
        return unwritable(QStringLiteral("%1: %2").arg(path, out.errorString()));
    return HistoryOutcome::done();
}

bool History::changedElsewhere()
{
    return m_db->changedElsewhere();
}

} // namespace varn
