#pragma once

// Inside the history only: the statements that read the file. Each is given the open connection;
// a history with no file or no tables yet is the caller's to tell from an empty one.

#include "AttemptRecord.h"
#include "History.h"
#include "HistoryFailure.h"
#include "Statistics.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

namespace varn::historydb {

// The attempts at the paper, or at every paper with none, newest first: their slots only when
// asked for.
HistoryRead<std::vector<AttemptRecord>>
readAttempts(const QSqlDatabase &db, const std::optional<QString> &paperId, bool withSlots);
// One attempt at the paper with its slots; none when there is no such attempt.
HistoryRead<std::optional<AttemptRecord>> readAttempt(const QSqlDatabase &db,
                                                      const QString &paperId, qint64 id);
// Each slot's rate and unsure count over the paper's full attempts, the weakest first.
HistoryRead<std::vector<SlotRate>> readSlotRates(const QSqlDatabase &db, const QString &paperId);
// The papers with attempts, the most recently attempted first.
HistoryRead<std::vector<PaperSummary>> readPapers(const QSqlDatabase &db);

} // namespace varn::historydb
