#pragma once

#include "AttemptRecord.h"

#include <QByteArray>
#include <vector>

namespace varn {

// The records as a spreadsheet reads them: UTF-8 with a byte-order mark, CRLF line ends, a
// header row, then one row per attempt in the order given, with a column per slot.
QByteArray historyCsv(const std::vector<AttemptRecord> &records);

} // namespace varn
