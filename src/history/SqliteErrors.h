#pragma once

// Inside the history only: SQLite's errors sorted into the kinds of failure the window tells
// apart.

#include "HistoryFailure.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QString>

namespace varn::historydb {

// A file that is not a database, or one whose pages do not hold together: such a file is moved
// aside rather than reported.
bool isDamage(const QSqlError &error);

// The failure of the operation at the statement: busy, damaged, unwritable, or failed.
HistoryFailure failureOf(HistoryFailure::Operation operation, const QString &statement,
                         const QSqlError &error);
// The same for the query's last statement and error.
HistoryFailure failureOf(HistoryFailure::Operation operation, const QSqlQuery &query);

} // namespace varn::historydb
