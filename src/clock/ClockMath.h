#pragma once

#include <QString>
#include <QtGlobal>

namespace varn::clockmath {

// Time values are fractions of a day, as a date-time's time part is.
inline constexpr double secondsPerDay = 86400.0;

// The remaining time packed from its three members.
double pack(qint16 hours, qint16 minutes, qint16 seconds);

// The time value of a time of day, such as 01:00:00.
double timeValue(int hours, int minutes, int seconds);

// "h:mm": the hour of the time of day without a leading zero, a colon, two-digit minutes.
QString formatHourMinute(double timeValue);

// "0:00" as a numeric pattern: the value rounded to a whole number, with a colon before its
// last two digits. Every value below half a day reads "0:00".
QString formatNumberColon(double value);

// A tick counts when the time value of "01:00:00" is at least the seconds field of the local
// time, compared as plain numbers; only second 0 passes.
bool isCountedTick(int localSeconds);

} // namespace varn::clockmath
