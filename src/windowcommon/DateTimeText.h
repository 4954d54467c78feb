#pragma once

#include <QDateTime>
#include <QString>

namespace varn {

// A moment as the windows show it, in local time to the minute: "2024-05-01 14:30". An attempt
// is shown at its start, or at its Score when it was kept without one.
QString dateTimeText(const QDateTime &when);

} // namespace varn
