/*
 * Turns a failure into one terminal line: the operation, then the failed statement when there is
 * one, then the error.
 */
#include "HistoryFailure.h"

namespace varn {

QString HistoryFailure::describe() const
{
    // In the order of Operation's enumerators, which index this table.
    static const char *const operations[] = {"open",   "record",     "read",
                                             "remove", "remove all", "export"};
    const QString what = QString::fromLatin1(operations[int(operation)]);
    return statement.isEmpty() ? QStringLiteral("%1: %2").arg(what, error)
                               : QStringLiteral("%1: %2: %3").arg(what, statement, error);
}

} // namespace varn
