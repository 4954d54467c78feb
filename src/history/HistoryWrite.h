#pragma once

// Inside the history only: the statements that change the file, each operation in one write
// transaction.

#include "AttemptRecord.h"
#include "HistoryFailure.h"

#include <QSqlDatabase>
#include <QVariant>
#include <optional>

namespace varn::historydb {

// Keeps the attempt: a new row, or the row of the attempt with the same key brought up to date,
// with its slots, its sections and its paper's outline; its row's id in id. None when it was
// kept, else why not.
std::optional<HistoryFailure> writeAttempt(const QSqlDatabase &db, const AttemptRecord &record,
                                           qint64 *id);

// Removes the attempts whose column (of schema::attempt) holds the value, with their slots and
// sections, and the outlines no attempt is left at. With oneAttempt, exactly one must go.
std::optional<HistoryFailure> removeAttempts(const QSqlDatabase &db,
                                             HistoryFailure::Operation operation,
                                             const char *column, const QVariant &value,
                                             bool oneAttempt);

} // namespace varn::historydb
