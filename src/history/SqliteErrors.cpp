#include "SqliteErrors.h"

#include <algorithm>
#include <initializer_list>

namespace varn::historydb {

namespace {

using Kind = HistoryFailure::Kind;

// SQLite's result codes, as the driver passes them on.
bool hasCode(const QSqlError &error, std::initializer_list<int> codes)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // An extended code carries its primary code in its low byte.
    return ok && std::find(codes.begin(), codes.end(), code & 0xff) != codes.end();
}

// Another connection holds the lock: SQLITE_BUSY, SQLITE_LOCKED.
bool isBusy(const QSqlError &error)
{
    return hasCode(error, {5, 6});
}

// The file or its folder cannot be written: SQLITE_READONLY, SQLITE_CANTOPEN, SQLITE_PERM,
// SQLITE_IOERR, SQLITE_FULL.
bool isUnwritable(const QSqlError &error)
{
    return hasCode(error, {8, 14, 3, 10, 13});
}

QString errorText(const QSqlError &error)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.trimmed();
}

} // namespace

// SQLITE_NOTADB, SQLITE_CORRUPT.
bool isDamage(const QSqlError &error)
{
    return hasCode(error, {26, 11});
}

HistoryFailure failureOf(HistoryFailure::Operation operation, const QString &statement,
                         const QSqlError &error)
{
    const Kind kind = isBusy(error)         ? Kind::Busy
                      : isDamage(error)     ? Kind::Damaged
                      : isUnwritable(error) ? Kind::Unwritable
                                            : Kind::Failed;
    return {kind, operation, statement.simplified(), errorText(error)};
}

HistoryFailure failureOf(HistoryFailure::Operation operation, const QSqlQuery &query)
{
    return failureOf(operation, query.lastQuery(), query.lastError());
}

} // namespace varn::historydb
