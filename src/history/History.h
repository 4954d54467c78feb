#pragma once

#include "AttemptRecord.h"
#include "HistoryFailure.h"
#include "Schema.h"
#include "Statistics.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace varn {

namespace historydb {
class Database;
}

// What was found or done about the file, for the window to tell the student.
struct HistoryStatus {
    QString movedAsideTo;      // the name a damaged file was moved aside to; empty if none
    bool newerVersion = false; // a newer version's file: only read
    // The last attempt that could not be kept, and why; none while all were kept or wait.
    std::optional<HistoryFailure> lostAttempt;
    QDateTime lostAttemptScoredAt;
    // Attempts the last run left waiting in the pending file: how many there were, and how many
    // of them are now in the history.
    int waitingFromLastRun = 0;
    int writtenFromLastRun = 0;
};

// A paper the history has attempts at, as a chooser of papers lists it.
struct PaperSummary {
    QString id;
    QString title;     // as its newest attempt names it
    int attempts = 0;  // how many attempts at it are kept, 解き直し among them
    int bestTotal = 0; // the highest total of its full attempts

    bool operator==(const PaperSummary &) const = default;
};

// The attempts kept in one SQLite file. The file is opened when first needed (the first Score, or
// a look at the history), never before. A file that is not this program's database is moved
// aside, never deleted; one written by a newer version is only read.
//
// The exam never waits for the file: a statement waits a moment at most for another program's
// lock. An attempt that cannot be written then waits in memory and is written as soon as the lock
// is free; one still waiting when the program ends is kept in a file beside the history
// (pending::fileFor) and written by the next run.
class History : public QObject {
    Q_OBJECT
public:
    static constexpr int schemaVersion = schema::version;
    // How long a statement waits for another program's lock unless told otherwise.
    static constexpr std::chrono::milliseconds defaultLockWait{40};
    // How often an attempt that waits is tried again.
    static constexpr std::chrono::milliseconds retryInterval{200};
    // The last try at leaving, when nobody is waiting on the exam any more.
    static constexpr std::chrono::milliseconds lastTryWait{2000};

    enum class Access {
        Record,  // reads and writes; makes the folder and the file, moves a damaged file aside
        ReadOnly // reads what is there and changes nothing, even a damaged file
    };

    // file: the database; empty for no history at all, where nothing is read or written.
    explicit History(const QString &file, Access access = Access::Record,
                     QObject *parent = nullptr);
    // Writes what waits, or keeps it in the pending file and says so on stderr.
    ~History() override;
    History(const History &) = delete;
    History &operator=(const History &) = delete;

    // $XDG_DATA_HOME/varn/history.sqlite, or under ~/.local/share when it is unset.
    static QString defaultFile();

    bool isEnabled() const { return !m_file.isEmpty(); }
    const QString &file() const { return m_file; }
    // Whether the open file can only be read (a newer version's, or opened so).
    bool isReadOnly() const;
    // How long one statement may wait for another program's lock: a moment for the exam's
    // history, longer for a tool that has nothing else to do.
    void setLockWait(std::chrono::milliseconds wait);

    // Keeps the attempt: a new row, or the row of the attempt with the same key brought up to
    // date, in one transaction, and sets the record's id. Deferred when another program holds
    // the lock: the attempt waits (waiting()) and is written when it can be.
    HistoryOutcome record(AttemptRecord &record);
    // The attempts that wait to be written, in the order they were scored.
    const std::vector<AttemptRecord> &waiting() const { return m_waiting; }

    // The reads below take one paper, named by its id: every attempt at it, whatever version of
    // its key it was marked against, each record with that version's outline (tabs, sections).
    // The attempts at the paper, newest first; their slots only when asked for.
    HistoryRead<std::vector<AttemptRecord>> paperAttempts(const QString &paperId,
                                                          bool withSlots = false);
    // One attempt at the paper with its slots; none when there is no such attempt.
    HistoryRead<std::optional<AttemptRecord>> paperAttempt(const QString &paperId, qint64 id);
    // Each slot's rate and unsure count over the paper's full attempts (a 解き直し is not
    // counted), the weakest first: every slot they have, none when there are none.
    HistoryRead<std::vector<SlotRate>> paperSlotRates(const QString &paperId);
    // Removes one attempt, whatever its paper.
    HistoryOutcome remove(qint64 id);
    // Removes every attempt at the paper.
    HistoryOutcome removePaper(const QString &paperId);
    // Writes the paper's attempts as CSV to the path, its sections' own titles over their
    // columns, replacing the file whole or not at all.
    HistoryOutcome exportPaperCsv(const QString &path, const QString &paperId);
    // The same for every attempt at every paper.
    HistoryOutcome exportCsv(const QString &path);
    // The papers with attempts in the history, the most recently attempted first: the list a
    // chooser of papers offers, with each paper's count of attempts and best total.
    HistoryRead<std::vector<PaperSummary>> papers();

    // Whether another program wrote to the file since this copy last asked (or the file has
    // appeared since): cheap enough to ask every second.
    bool changedElsewhere();

    const HistoryStatus &status() const { return m_status; }

Q_SIGNALS:
    // An attempt was recorded or removed by this copy.
    void changed();
    // An attempt began or ended waiting to be written.
    void waitingChanged();

private:
    std::optional<HistoryFailure> open(bool create);
    // Opens the file for a read: true when it holds attempts to read. A file not made yet is an
    // empty history; any other failure is kept in failure.
    bool openToRead(std::optional<HistoryFailure> &failure);
    HistoryOutcome write(AttemptRecord &record);
    // Removes the attempts whose column holds the value, in one transaction.
    HistoryOutcome removeWhere(HistoryFailure::Operation operation, const char *column,
                               const QVariant &value, bool oneAttempt);
    HistoryOutcome writeCsv(const QString &path, const std::optional<QString> &paperId);
    void takeWaitingFromLastRun();
    void retryWaiting();
    void keepWaitingForNextRun();

    QString m_file;
    Access m_access;
    std::unique_ptr<historydb::Database> m_db;
    bool m_lastRunTaken = false;
    std::vector<AttemptRecord> m_waiting;
    QTimer m_retry;
    HistoryStatus m_status;
};

} // namespace varn
