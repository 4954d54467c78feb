#include "Countdown.h"

#include "ClockMath.h"

namespace varn {

void Countdown::start(int minutes)
{
    m_startMinutes = minutes;
    m_clockMinutes = static_cast<qint16>(minutes);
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

bool Countdown::isToldTime() const
{
    const int left = minutesLeft();
    return left == m_startMinutes || left == 10 || left == 5 || left == 1 || left == 0;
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
