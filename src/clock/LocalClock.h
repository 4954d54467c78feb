#pragma once

#include <QDateTime>
#include <QTime>

namespace varn {

// The local time. The real clock reads the system's; tests drive a fake.
class LocalClock {
public:
    virtual ~LocalClock() = default;
    // The time of day, whose seconds pace the countdown.
    virtual QTime now() const = 0;
    // The local date and time, for when an attempt started and how long it has run.
    virtual QDateTime currentDateTime() const = 0;
};

class SystemClock : public LocalClock {
public:
    QTime now() const override;
    QDateTime currentDateTime() const override;
};

} // namespace varn
