#include "LocalClock.h"

namespace varn {

QTime SystemClock::now() const
{
    return QTime::currentTime();
}

} // namespace varn
