#include "Countdown.h"

#include "ClockMath.h"

namespace varn {

void Countdown::start()
{
    m_clockMinutes = 1;
    m_remainingTime = clockmath::pack(m_clockHours, m_clockMinutes, m_clockSeconds);
}

bool Countdown::tick(int localSeconds)
{
    if (!clockmath::isCountedTick(localSeconds))
        return false;
    if (m_clockSeconds == 0) {
        m_clockMinutes = static_cast<qint16>(m_clockMinutes - 1);
        m_clockSeconds = 0;
    }
    m_remainingTime = clockmath::pack(m_clockHours, m_clockMinutes, m_clockSeconds);
    return true;
}

QString Countdown::labelText() const
{
    return clockmath::formatHourMinute(m_remainingTime);
}

QString Countdown::endTestText() const
{
    return clockmath::formatNumberColon(m_remainingTime);
}

} // namespace varn
