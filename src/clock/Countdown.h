#pragma once

#include <QString>
#include <QtGlobal>

namespace varn {

// The exam's countdown: its four members and the arithmetic of Start and of a tick. The window
// does the rest (the timer, the label, the chime) around it, in its handlers' order.
class Countdown {
public:
    // Start: the given minutes on the clock (one, as the exam was designed, unless the student
    // chose another time), packed into the remaining time. The hours and seconds keep what they
    // hold, which is always 0.
    void start(int minutes = 1);
    // A tick at the given seconds field of the local time. Only a counted tick (second 0) takes a
    // minute off and packs the remaining time again; it returns whether the tick counted.
    bool tick(int localSeconds);

    // The remaining time as the clock label shows it, "h:mm".
    QString labelText() const;
    // The remaining time rendered with the numeric pattern "0:00", which the end test compares
    // with what the label reads back.
    QString endTestText() const;

    // Whole minutes left, and whether they are a time told to a student who listens rather than
    // looks: the time Start set, 10, 5 and 1 minutes left, and the time-up; never every minute.
    int minutesLeft() const { return m_clockHours * 60 + m_clockMinutes; }
    bool isToldTime() const;

    qint16 clockHours() const { return m_clockHours; }
    qint16 clockMinutes() const { return m_clockMinutes; }
    qint16 clockSeconds() const { return m_clockSeconds; }
    double remainingTime() const { return m_remainingTime; }

private:
    // clockHours is never written and clockSeconds is only ever set to 0, but both stay: the
    // remaining time is the pack of all three, as the clock was designed.
    qint16 m_clockHours = 0;
    qint16 m_clockMinutes = 0;
    qint16 m_clockSeconds = 0;
    double m_remainingTime = 0.0;
    int m_startMinutes = 0;
};

} // namespace varn
