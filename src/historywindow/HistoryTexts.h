#pragma once

#include "History.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace varn {

// What the history windows say, in the student's words: the time limits and times used as the
// table shows them, and what went wrong with the file.

QString timeLimitText(const std::optional<int> &minutes); // "45分", "78分（1.3倍）" or "なし"
QString durationText(const std::optional<qint64> &seconds); // "12:05" or "—"

// One sentence for an operation that did not happen, e.g.
// 「ほかの varn が記録を使用中のため、削除できませんでした。」
QString failureText(const HistoryFailure &failure);

// The lines the window shows above its table: what was done about the file, the attempts that
// wait to be written, one that was lost and why.
QStringList statusLines(const History &history);

// A path as the student knows it: under the home folder as "~/…".
QString displayedPath(const QString &path);

} // namespace varn
