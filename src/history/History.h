#pragma once

#include "AttemptRecord.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QSqlQuery;

namespace varn {

// The attempts kept in one SQLite file. The file is opened when first needed (the first Score, or
// a look at the history), never before; a Score that cannot be kept leaves the exam as it was and
// the reason in notices(). A file that is not this program's database is moved aside, never
// deleted; one written by a newer version is only read.
class History : public QObject {
    Q_OBJECT
public:
    // The version of the schema this program writes, kept in PRAGMA user_version.
    static constexpr int schemaVersion = 1;

    enum class Access {
        Record,  // reads and writes; makes the folder and the file, moves a damaged file aside
        ReadOnly // reads what is there and changes nothing, even a damaged file
    };

    // file: the database; empty for no history at all, where nothing is read or written.
    explicit History(const QString &file, Access access = Access::Record,
                     QObject *parent = nullptr);
    ~History() override;
    History(const History &) = delete;
    History &operator=(const History &) = delete;

    // $XDG_DATA_HOME/varn/history.sqlite, or under ~/.local/share when it is unset.
    static QString defaultFile();

    bool isEnabled() const { return !m_file.isEmpty(); }
    const QString &file() const { return m_file; }
    // Whether the open file can only be read (a newer version's, or opened so).
    bool isReadOnly() const { return m_readOnly; }

    // Keeps the attempt: a new row, or the row of the attempt with the same key brought up to
    // date, in one transaction. Sets the record's id. False when it was not kept: notices() says
    // why.
    bool record(AttemptRecord &record);

    enum class Scope { ThisPaper, AllPapers };
    // The attempts, newest first; their slots only when asked for.
    std::vector<AttemptRecord> attempts(bool withSlots = false, Scope scope = Scope::ThisPaper);
    // One attempt of this paper with its slots, or none.
    std::optional<AttemptRecord> attempt(qint64 id);
    // Each slot's rate over this paper's attempts, the weakest first.
    std::vector<SlotRate> slotRates();
    // Removes one attempt, or every attempt at this paper; false when nothing could be removed.
    bool remove(qint64 id);
    bool removeAll();

    // Writes every attempt as CSV to the path, replacing it whole or not at all. False with the
    // reason in error when it could not.
    bool exportCsv(const QString &path, QString *error);

    // What the student is told about the file: that it was moved aside, that it is read-only,
    // that an attempt could not be kept and why. Empty while all is well.
    QStringList notices() const;
    // The last thing that went wrong reading or writing, for a command line's one line.
    const QString &lastError() const { return m_lastError; }

Q_SIGNALS:
    // An attempt was recorded or removed.
    void changed();

private:
    enum class Verdict { Usable, Newer, Damaged, Failed };

    bool open(bool create);
    Verdict connect(bool readOnly);
    Verdict inspect(QSqlQuery &query, int &version, QStringList &tables);
    void disconnect();
    bool createSchema();
    bool moveAside();
    bool fail(const QString &why);

    QString m_file;
    Access m_access;
    QString m_connection;
    bool m_open = false;
    bool m_readOnly = false;
    bool m_noTables = false; // an empty file, read but not made into a history
    QString m_lastError;
    QString m_notice;        // what was done about the file when it was opened
    QString m_recordFailure; // the last attempt that could not be kept, and why
};

} // namespace varn
