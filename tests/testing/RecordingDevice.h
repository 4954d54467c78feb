/*
 * A SoundDevice that plays nothing: open, rewind and play each append one line to a list shared
 * with the test, which reads the calls in order.
 */
#pragma once

#include "SoundDevice.h"

#include <QStringList>
#include <memory>

namespace varn::testing {

// Records the multimedia control's commands instead of playing anything.
class RecordingDevice : public SoundDevice {
public:
    explicit RecordingDevice(std::shared_ptr<QStringList> calls) : m_calls(std::move(calls)) {}
    void open(const QString &path) override { *m_calls << QStringLiteral("Open ") + path; }
    void rewind() override { *m_calls << QStringLiteral("Prev"); }
    void play() override { *m_calls << QStringLiteral("Play"); }

private:
    // Shared, so the test can still read the list after the device is destroyed.
    std::shared_ptr<QStringList> m_calls;
};

} // namespace varn::testing
