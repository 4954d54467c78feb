#pragma once

// Inside the history only: the SQLite file under a connection of its own, opened, checked and
// brought up to this program's version, and the transactions its writes are made in.

#include "HistoryFailure.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <chrono>
#include <optional>

namespace varn::historydb {

// A transaction that is rolled back unless it was committed, whatever way its scope is left.
// Queries made in it are declared after it, so that they are finished before it rolls back.
class Transaction {
public:
    enum class Lock {
        Deferred, // a read of one snapshot of the file
        Immediate // the write lock is taken, or waited for, before anything is read
    };
    // Begins it; begun() tells whether it did, and query() why not.
    explicit Transaction(const QSqlDatabase &db, Lock lock = Lock::Immediate);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool begun() const { return m_active; }
    bool commit();
    // The BEGIN or COMMIT, with the error when it failed.
    const QSqlQuery &query() const { return m_query; }

private:
    QSqlQuery m_query;
    bool m_active = false;
};

// The history's file. Every query and every handle of the connection lives in the scope of one
// operation, so that none is left when the connection is closed.
class Database {
public:
    // recording: reads and writes, makes the folder and the file, moves a damaged file aside;
    // otherwise reads what is there and changes nothing.
    Database(const QString &file, bool recording, std::chrono::milliseconds lockWait);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    bool isOpen() const { return m_open; }
    // Whether the open file can only be read (a newer version's, or opened so).
    bool isReadOnly() const { return m_readOnly; }
    // An empty file, read but not made into a history: there is nothing to read.
    bool hasNoTables() const { return m_noTables; }
    // The open connection, for the statements of one operation.
    QSqlDatabase connection() const;
    void setLockWait(std::chrono::milliseconds wait);

    // What opening the file came to.
    struct Opened {
        std::optional<HistoryFailure> failure; // none when it is open
        bool asFound = false;      // opened to be written as it was, neither replaced nor newer
        QString movedAsideTo;      // the name a damaged file was moved aside to
        bool newerVersion = false; // a newer version's file, opened to be only read
    };
    // Opens the file unless it is open: made first when create and recording; a file that is not
    // a history is moved aside (when recording) and a new one made in its place.
    Opened open(bool create);
    void close();

    // Whether another program wrote to the file since this copy last asked (or the file has
    // appeared since it was last looked at).
    bool changedElsewhere();

private:
    enum class Verdict { Usable, Newer, Damaged, Failed };
    Verdict connect(bool readOnly, HistoryFailure *failure);
    std::optional<HistoryFailure> moveAside(QString *asideName);

    QString m_file;
    bool m_recording;
    QString m_connection;
    int m_lockWaitMs;
    bool m_open = false;
    bool m_readOnly = false;
    bool m_noTables = false;
    std::optional<qint64> m_dataVersion;
};

} // namespace varn::historydb
