#include "Schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace varn::schema {

namespace {

// Each step takes the file from the version before it to its own; a step is never changed once
// a version of the program has written it, since files of that version exist. A later step adds
// what it needs to what the earlier steps made.
struct Step {
    int version;
    std::initializer_list<const char *> statements;
};

const Step steps[] = {
    {1,
     {"CREATE TABLE attempt ("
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
      "CREATE INDEX attempt_by_paper ON attempt(paper, scored_at)"}},
};

static_assert(std::size(steps) == version, "one step for each version");

} // namespace

QString attempt::section(int number)
{
    return QStringLiteral("section%1").arg(number);
}

QStringList attemptWrittenColumns()
{
    QStringList columns;
    for (const char *name :
         {attempt::key, attempt::paper, attempt::startedAt, attempt::scoredAt, attempt::timeLimit,
          attempt::timeUsed, attempt::timedOut, attempt::total})
        columns << QString::fromLatin1(name);
    for (int s = 1; s <= attempt::sectionCount; ++s)
        columns << attempt::section(s);
    return columns;
}

QStringList attemptColumns()
{
    return QStringList{QString::fromLatin1(attempt::id)} + attemptWrittenColumns();
}

QStringList slotColumns()
{
    QStringList columns;
    for (const char *name : {slot::attemptId, slot::number, slot::ticked, slot::scored,
                             slot::points, slot::lastChange})
        columns << QString::fromLatin1(name);
    return columns;
}

bool upgrade(QSqlDatabase &db, int from, UpgradeFailure *failure)
{
    QSqlQuery query(db);
    for (const Step &step : steps) {
        if (step.version <= from)
            continue;
        for (const char *statement : step.statements) {
            if (!query.exec(QString::fromLatin1(statement))) {
                *failure = {QString::fromLatin1(statement), query.lastError()};
                return false;
            }
        }
        const QString mark = QStringLiteral("PRAGMA user_version = %1").arg(step.version);
        if (!query.exec(mark)) {
            *failure = {mark, query.lastError()};
            return false;
        }
    }
    return true;
}

} // namespace varn::schema
