#pragma once

#include <QTime>

namespace varn {

// The local time of day. The real clock reads the system's; tests drive a fake.
class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual QTime now() const = 0;
};

class SystemClock : public LocalClock {
public:
    QTime now() const override;
};

} // namespace varn
