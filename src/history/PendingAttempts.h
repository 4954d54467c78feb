#pragma once

#include "AttemptRecord.h"

#include <QString>
#include <vector>

namespace varn {

// The attempts that could not be written to the history before the program ended, kept in a
// small file beside it (history.sqlite.pending) until the next run writes them.
namespace pending {

// The file beside the history.
QString fileFor(const QString &historyFile);

// The attempts as the file holds them, and back. A file that is not such a list reads as none,
// with the reason in error.
QByteArray toJson(const std::vector<AttemptRecord> &records);
std::vector<AttemptRecord> fromJson(const QByteArray &json, QString *error);

// Replaces the file whole or not at all, readable by its owner alone; an empty list removes it.
// False with the reason in error when it could not.
bool save(const QString &path, const std::vector<AttemptRecord> &records, QString *error);
// What the file holds; none when there is no file.
std::vector<AttemptRecord> load(const QString &path, QString *error);

} // namespace pending
} // namespace varn
