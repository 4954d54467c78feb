#include "ClockMath.h"

#include <cmath>
#include <cstdlib>

namespace varn::clockmath {

double pack(qint16 hours, qint16 minutes, qint16 seconds)
{
    return timeValue(hours, minutes, seconds);
}

double timeValue(int hours, int minutes, int seconds)
{
    return (hours * 3600.0 + minutes * 60.0 + seconds) / secondsPerDay;
}

QString formatHourMinute(double value)
{
    // Only the time part counts; whole days and the sign do not show in a time of day.
    const double fraction = std::fabs(value - std::trunc(value));
    long long totalSeconds = std::llround(fraction * secondsPerDay);
    totalSeconds %= 86400;
    const long long hour = totalSeconds / 3600;
    const long long minute = totalSeconds / 60 % 60;
    return QStringLiteral("%1:%2").arg(hour).arg(minute, 2, 10, QLatin1Char('0'));
}

QString formatNumberColon(double value)
{
    const long long whole = std::llround(value);
    QString digits = QString::number(std::llabs(whole));
    if (digits.size() < 3)
        digits = digits.rightJustified(3, u'0');
    digits.insert(digits.size() - 2, u':');
    return whole < 0 ? u'-' + digits : digits;
}

bool isCountedTick(int localSeconds)
{
    const double t1 = timeValue(1, 0, 0);
    return t1 >= static_cast<double>(localSeconds);
}

} // namespace varn::clockmath
