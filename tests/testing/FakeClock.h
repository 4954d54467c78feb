#pragma once

#include "LocalClock.h"

namespace varn::testing {

// A local time that stands still until the test moves it.
class FakeClock : public LocalClock {
public:
    explicit FakeClock(QTime start = QTime(10, 0, 0)) : time(start) {}
    QTime time;
    QDate date{2026, 12, 13};
    QTime now() const override { return time; }
    QDateTime currentDateTime() const override { return QDateTime(date, time); }
};

} // namespace varn::testing
