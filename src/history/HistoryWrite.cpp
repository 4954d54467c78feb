#include "HistoryWrite.h"

#include "HistoryDatabase.h"
#include "HistoryRows.h"
#include "Schema.h"
#include "SqliteErrors.h"

#include <QSqlQuery>
#include <QStringList>

namespace varn::historydb {

namespace {

using Kind = HistoryFailure::Kind;
using Operation = HistoryFailure::Operation;

QString listed(const QStringList &items)
{
    return items.join(QStringLiteral(", "));
}

QString placeholders(qsizetype count)
{
    return listed(QStringList(count, QStringLiteral("?")));
}

// An INSERT of the columns that updates the row already under the conflict's key: the columns
// after the key's are set to the new values.
QString upsert(const char *table, const QStringList &columns, const QStringList &key)
{
    QStringList updates;
    for (const QString &column : columns.mid(key.size()))
        updates << QStringLiteral("%1 = excluded.%1").arg(column);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) DO UPDATE SET %5")
        .arg(QLatin1String(table), listed(columns), placeholders(columns.size()), listed(key),
             listed(updates));
}

// DELETE FROM the table's rows whose attempt the condition on the attempt table names.
QString deleteOfAttempts(const char *table, const char *attemptId, const QString &where)
{
    using namespace schema::attempt;
    return QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT %3 FROM %4 WHERE %5)")
        .arg(QLatin1String(table), QLatin1String(attemptId), QLatin1String(id),
             QLatin1String(schema::attempt::table), where);
}

} // namespace

std::optional<HistoryFailure> writeAttempt(const QSqlDatabase &db, const AttemptRecord &record,
                                           qint64 *id)
{
    const auto failed = [](const QSqlQuery &query) { return failureOf(Operation::Record, query); };
    Transaction transaction(db);
    if (!transaction.begun())
        return failed(transaction.query());

    QSqlQuery attempt(db);
    attempt.prepare(upsert(schema::attempt::table, schema::attemptWrittenColumns(),
                           {QLatin1String(schema::attempt::key)}));
    bindAttempt(attempt, record);
    if (!attempt.exec())
        return failed(attempt);

    QSqlQuery find(db);
    find.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                     .arg(QLatin1String(schema::attempt::id), QLatin1String(schema::attempt::table),
                          QLatin1String(schema::attempt::key)));
    find.addBindValue(record.key);
    if (!find.exec() || !find.next())
        return failed(find);
    const qint64 rowId = find.value(0).toLongLong();
    find.finish();

    // Its slots and sections are written anew.
    for (const auto &[table, attemptId] :
         {std::pair{schema::slot::table, schema::slot::attemptId},
          std::pair{schema::section::table, schema::section::attemptId}}) {
        QSqlQuery clear(db);
        clear.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                          .arg(QLatin1String(table), QLatin1String(attemptId)));
        clear.addBindValue(rowId);
        if (!clear.exec())
            return failed(clear);
    }
    QSqlQuery section(db);
    section.prepare(
        QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)")
            .arg(QLatin1String(schema::section::table), QLatin1String(schema::section::attemptId),
                 QLatin1String(schema::section::number), QLatin1String(schema::section::points)));
    for (int n = 1; n <= static_cast<int>(record.sections.size()); ++n) {
        section.bindValue(0, rowId);
        section.bindValue(1, n);
        section.bindValue(2, record.sections[static_cast<std::size_t>(n - 1)]);
        if (!section.exec())
            return failed(section);
    }

    // The outline of this version of the paper, as the latest attempt at it names it.
    QSqlQuery outline(db);
    outline.prepare(upsert(
        schema::outline::table, schema::outlineColumns(),
        {QLatin1String(schema::outline::paperId), QLatin1String(schema::outline::identity)}));
    bindOutline(outline, record);
    if (!outline.exec())
        return failed(outline);

    QSqlQuery slot(db);
    const QStringList slotColumns = schema::slotColumns();
    slot.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(QLatin1String(schema::slot::table), listed(slotColumns),
                          placeholders(slotColumns.size())));
    for (int n = 1; n <= static_cast<int>(record.slots.size()); ++n) {
        bindSlot(slot, rowId, n, record.slots[static_cast<std::size_t>(n - 1)]);
        if (!slot.exec())
            return failed(slot);
    }
    if (!transaction.commit())
        return failed(transaction.query());
    *id = rowId;
    return std::nullopt;
}

std::optional<HistoryFailure> removeAttempts(const QSqlDatabase &db, Operation operation,
                                             const char *column, const QVariant &value,
                                             bool oneAttempt)
{
    Transaction transaction(db);
    if (!transaction.begun())
        return failureOf(operation, transaction.query());
    const QString where = QStringLiteral("%1 = ?").arg(QLatin1String(column));
    // The slots and sections first: the file may come from a program that did not turn foreign
    // keys on.
    for (const auto &[table, attemptId] :
         {std::pair{schema::slot::table, schema::slot::attemptId},
          std::pair{schema::section::table, schema::section::attemptId}}) {
        QSqlQuery rows(db);
        rows.prepare(deleteOfAttempts(table, attemptId, where));
        rows.addBindValue(value);
        if (!rows.exec())
            return failureOf(operation, rows);
    }
    QSqlQuery rows(db);
    rows.prepare(QStringLiteral("DELETE FROM %1 WHERE %2")
                     .arg(QLatin1String(schema::attempt::table), where));
    rows.addBindValue(value);
    if (!rows.exec())
        return failureOf(operation, rows);
    // Another copy may have removed it a moment before.
    if (oneAttempt && rows.numRowsAffected() != 1)
        return HistoryFailure{Kind::NotFound, operation, rows.lastQuery(),
                              QStringLiteral("no attempt %1").arg(value.toString())};
    // A paper's outline goes with its last attempt: nothing is left to show it for.
    QSqlQuery outlines(db);
    if (!outlines.exec(
            QStringLiteral("DELETE FROM %1 WHERE NOT EXISTS (SELECT 1 FROM %2 a"
                           " WHERE a.%3 = %1.%4 AND a.%5 = %1.%6)")
                .arg(QLatin1String(schema::outline::table), QLatin1String(schema::attempt::table),
                     QLatin1String(schema::attempt::paperId),
                     QLatin1String(schema::outline::paperId), QLatin1String(schema::attempt::paper),
                     QLatin1String(schema::outline::identity))))
        return failureOf(operation, outlines);
    if (!transaction.commit())
        return failureOf(operation, transaction.query());
    return std::nullopt;
}

} // namespace varn::historydb
