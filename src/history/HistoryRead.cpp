/*
 * Reads attempts, slot rates and paper summaries from the history with prepared, forward-only
 * statements, each failure turned into the HistoryFailure of a read. readAttempts first reads the
 * attempt rows newest first, then every outline, which giveOutline uses to size each record's
 * slots and sections, and only then the section and slot rows, which it routes to their record by
 * attempt id. readAttempt does the same for one attempt, reusing a single query whose result is
 * finished before the next statement is prepared. readSlotRates and readPapers each compute their
 * answer in one grouped statement.
 */
#include "HistoryRead.h"

#include "HistoryRows.h"
#include "Schema.h"
#include "SqliteErrors.h"

#include <QSqlQuery>
#include <QStringList>
#include <map>

namespace varn::historydb {

namespace {

using Operation = HistoryFailure::Operation;

// The column of the table the alias names ("a.paper_id"), or the column alone with no alias.
QString columnOf(const QString &alias, const char *column)
{
    const QString name = QLatin1String(column);
    return alias.isEmpty() ? name : alias + QLatin1Char('.') + name;
}

// When an attempt began, or was scored when it had no Start.
QString whenBegun(const QString &alias = {})
{
    // Times are ISO text in UTC, so the later text is the later time; an attempt with no start
    // sorts by when it was scored.
    return QStringLiteral("COALESCE(%1, %2)")
        .arg(columnOf(alias, schema::attempt::startedAt),
             columnOf(alias, schema::attempt::scoredAt));
}

// Newest first, by when each began.
QString newestFirst(const QString &alias = {})
{
    // Ties on the begin time go to the larger id first, so two attempts begun in the same
    // millisecond keep a fixed order.
    return QStringLiteral("%1 DESC, %2 DESC")
        .arg(whenBegun(alias), columnOf(alias, schema::attempt::id));
}

// The condition is empty or begins with its own space, such as " WHERE <column> = ?".
QString selectAttempts(const QString &where)
{
    return QStringLiteral("SELECT %1 FROM %2%3")
        .arg(schema::attemptColumns().join(QStringLiteral(", ")),
             QLatin1String(schema::attempt::table), where);
}

// The rows of a table of an attempt's parts (its slots, its sections) joined to their attempt
// as "a", the table itself as "s".
QString selectParts(const QStringList &columns, const char *table, const char *attemptId)
{
    // Every column is taken from the parts table "s", so a name the attempt table also has is
    // never ambiguous.
    QStringList qualified;
    for (const QString &column : columns)
        qualified << QStringLiteral("s.") + column;
    return QStringLiteral("SELECT %1 FROM %2 s JOIN %3 a ON a.%4 = s.%5")
        .arg(qualified.join(QStringLiteral(", ")), QLatin1String(table),
             QLatin1String(schema::attempt::table), QLatin1String(schema::attempt::id),
             QLatin1String(attemptId));
}

// The outlines of every version of every paper, by paper id and identity: a few rows.
std::optional<HistoryFailure> readOutlines(const QSqlDatabase &db, Outlines *outlines)
{
    // Every outline is read, whatever paper is asked for; the map is filled in place and a failure
    // stops it where it is.
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2")
                        .arg(schema::outlineColumns().join(QStringLiteral(", ")),
                             QLatin1String(schema::outline::table))))
        return failureOf(Operation::Read, query);
    // The positions of the named columns are found once, after exec, when the result's columns are
    // known.
    const Columns c(query);
    while (query.next())
        readOutline(query, c, *outlines);
    return std::nullopt;
}

} // namespace

HistoryRead<std::vector<AttemptRecord>>
readAttempts(const QSqlDatabase &db, const std::optional<QString> &paperId, bool withSlots)
{
    HistoryRead<std::vector<AttemptRecord>> read;
    std::vector<AttemptRecord> &records = read.value;
    // On failure the value is emptied, so a caller never sees half of a read.
    const auto failed = [&read, &records](std::optional<HistoryFailure> why) {
        read.failure = std::move(why);
        records.clear();
        return read;
    };
    // The statements that join the attempt as "a" take it by the same condition.
    const auto where = [&paperId](const QString &alias) {
        return paperId
                   ? QStringLiteral(" WHERE %1 = ?").arg(columnOf(alias, schema::attempt::paperId))
                   : QString();
    };
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(selectAttempts(where({})) + QStringLiteral(" ORDER BY ") + newestFirst());
    if (paperId)
        query.addBindValue(*paperId);
    if (!query.exec())
        return failed(failureOf(Operation::Read, query));
    const Columns columns(query);
    while (query.next())
        records.push_back(attemptFrom(query, columns));
    // The result is released before the outlines are read on the same connection.
    query.finish();
    // No attempts means no outlines, sections or slots to read: an empty value with no failure.
    if (records.empty())
        return read;

    Outlines outlines;
    if (std::optional<HistoryFailure> why = readOutlines(db, &outlines))
        return failed(std::move(why));
    // Section and slot rows come in no set order; this maps each attempt id to its record's
    // position.
    std::map<qint64, std::size_t> index;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // giveOutline sizes the slots and sections, so it has to run before any section or slot
        // row is read into the record.
        giveOutline(records[i], outlines);
        index[records[i].id] = i;
    }

    QSqlQuery sections(db);
    sections.setForwardOnly(true);
    // Columns are read below by position: 0 the attempt id, 1 the section number, 2 its points.
    sections.prepare(selectParts({QLatin1String(schema::section::attemptId),
                                  QLatin1String(schema::section::number),
                                  QLatin1String(schema::section::points)},
                                 schema::section::table, schema::section::attemptId) +
                     where(QStringLiteral("a")));
    if (paperId)
        sections.addBindValue(*paperId);
    if (!sections.exec())
        return failed(failureOf(Operation::Read, sections));
    while (sections.next()) {
        // A row whose attempt is not among those read is skipped.
        const auto found = index.find(sections.value(0).toLongLong());
        if (found != index.end())
            readSection(sections.value(1).toInt(), sections.value(2).toInt(),
                        records[found->second]);
    }
    sections.finish();
    // Without slots each record keeps the default slots giveOutline gave it.
    if (!withSlots)
        return read;

    QSqlQuery slots(db);
    slots.setForwardOnly(true);
    slots.prepare(selectParts(schema::slotColumns(), schema::slot::table, schema::slot::attemptId) +
                  where(QStringLiteral("a")));
    if (paperId)
        slots.addBindValue(*paperId);
    if (!slots.exec())
        return failed(failureOf(Operation::Read, slots));
    const Columns slotColumns(slots);
    // The attempt id's position is looked up once, not for each row.
    const int attemptId = slotColumns[schema::slot::attemptId];
    while (slots.next()) {
        const auto found = index.find(slots.value(attemptId).toLongLong());
        if (found != index.end())
            readSlot(slots, slotColumns, records[found->second]);
    }
    return read;
}

// The id must also be at the given paper, so an id of another paper's attempt gives none.
HistoryRead<std::optional<AttemptRecord>> readAttempt(const QSqlDatabase &db,
                                                      const QString &paperId, qint64 id)
{
    HistoryRead<std::optional<AttemptRecord>> read;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(selectAttempts(
        QStringLiteral(" WHERE %1 = ? AND %2 = ?")
            .arg(QLatin1String(schema::attempt::id), QLatin1String(schema::attempt::paperId))));
    query.addBindValue(id);
    query.addBindValue(paperId);
    if (!query.exec()) {
        read.failure = failureOf(Operation::Read, query);
        return read;
    }
    // No such attempt: the value stays empty and there is no failure.
    if (!query.next())
        return read;
    // The row is read before finish() releases it; the outline then sizes slots and sections as in
    // readAttempts.
    AttemptRecord record = attemptFrom(query, Columns(query));
    query.finish();
    Outlines outlines;
    if (std::optional<HistoryFailure> why = readOutlines(db, &outlines)) {
        read.failure = std::move(why);
        return read;
    }
    giveOutline(record, outlines);
    // The same query is prepared again; sections and slots are taken by attempt id alone, with no
    // join.
    query.prepare(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
            .arg(QLatin1String(schema::section::number), QLatin1String(schema::section::points),
                 QLatin1String(schema::section::table), QLatin1String(schema::section::attemptId)));
    query.addBindValue(id);
    if (!query.exec()) {
        read.failure = failureOf(Operation::Read, query);
        return read;
    }
    while (query.next())
        readSection(query.value(0).toInt(), query.value(1).toInt(), record);
    query.finish();
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                      .arg(schema::slotColumns().join(QStringLiteral(", ")),
                           QLatin1String(schema::slot::table),
                           QLatin1String(schema::slot::attemptId)));
    query.addBindValue(id);
    if (!query.exec()) {
        read.failure = failureOf(Operation::Read, query);
        return read;
    }
    const Columns columns(query);
    while (query.next())
        readSlot(query, columns, record);
    // The value is set only here, so any failure above leaves it empty.
    read.value = std::move(record);
    return read;
}

HistoryRead<std::vector<SlotRate>> readSlotRates(const QSqlDatabase &db, const QString &paperId)
{
    using namespace schema::slot;
    HistoryRead<std::vector<SlotRate>> read;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Full attempts only: a 解き直し answers the slots its student found hard, and counting it
    // would tell of those slots more often than of the rest.
    query.prepare(
        QStringLiteral("SELECT s.%1, SUM(s.%2), COUNT(*), SUM(s.%3) FROM %4 s"
                       " JOIN %5 a ON a.%6 = s.%7 WHERE a.%8 = ? AND a.%9 = ?"
                       " GROUP BY s.%1")
            .arg(QLatin1String(number), QLatin1String(scored), QLatin1String(schema::slot::unsure),
                 QLatin1String(table), QLatin1String(schema::attempt::table),
                 QLatin1String(schema::attempt::id), QLatin1String(attemptId),
                 QLatin1String(schema::attempt::paperId), QLatin1String(schema::attempt::kind)));
    // Placeholders in order: the paper id, then the kind name of a full attempt.
    query.addBindValue(paperId);
    query.addBindValue(QLatin1String(schema::attempt::kindFull));
    if (!query.exec()) {
        read.failure = failureOf(Operation::Read, query);
        return read;
    }
    // Each row is a slot number with the count of full attempts that scored it, the count of rows,
    // and the count marked unsure; slot 3 scored in 2 of 5 attempts and unsure in 1 gives {3, 2,
    // 5, 1}.
    while (query.next()) {
        const int n = query.value(0).toInt();
        // A slot number below 1 is dropped.
        if (n >= 1)
            read.value.push_back(
                {n, query.value(1).toInt(), query.value(2).toInt(), query.value(3).toInt()});
    }
    sortWeakestFirst(read.value);
    return read;
}

// Columns by position: 0 the paper id, 1 its number of attempts, 2 the best full total, 3 the
// latest begin time, 4 the title of its newest attempt.
HistoryRead<std::vector<PaperSummary>> readPapers(const QSqlDatabase &db)
{
    using namespace schema::attempt;
    HistoryRead<std::vector<PaperSummary>> read;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The title of each paper's newest attempt: a paper retitled is listed as it is now. The best
    // total is a full attempt's: a 解き直し's total is what the sheet would have scored.
    query.prepare(QStringLiteral("SELECT a.%1, COUNT(*), MAX(CASE WHEN a.%2 = ? THEN a.%3 END),"
                                 " MAX(%4),"
                                 " (SELECT b.%5 FROM %6 b WHERE b.%1 = a.%1 ORDER BY %7 LIMIT 1)"
                                 " FROM %6 a GROUP BY a.%1 ORDER BY 4 DESC, 1")
                      .arg(QLatin1String(paperId), QLatin1String(kind), QLatin1String(total),
                           whenBegun(QStringLiteral("a")), QLatin1String(paperTitle),
                           QLatin1String(table), newestFirst(QStringLiteral("b"))));
    // Binds the CASE, so only a full attempt's total counts toward the best.
    query.addBindValue(QLatin1String(kindFull));
    if (!query.exec()) {
        read.failure = failureOf(Operation::Read, query);
        return read;
    }
    // A paper with only 解き直し has a NULL best total, which reads as 0.
    while (query.next())
        read.value.push_back({query.value(0).toString(), query.value(4).toString(),
                              query.value(1).toInt(), query.value(2).toInt()});
    return read;
}

} // namespace varn::historydb
