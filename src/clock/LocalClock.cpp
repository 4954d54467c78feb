#include "LocalClock.h"

namespace varn {

QTime SystemClock::now() const
{
    return QTime::currentTime();
}

QDateTime SystemClock::currentDateTime() const
{
    return QDateTime::currentDateTime();
}

} // namespace varn
