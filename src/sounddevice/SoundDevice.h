#pragma once

#include <QString>

namespace varn {

// What plays the multimedia control's opened file. The program's comes from the sound module,
// loaded at the first command; tests record the calls.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    virtual void open(const QString &path) = 0;
    virtual void rewind() = 0;
    virtual void play() = 0;
};

// Plays nothing: the device when there is no sound module to load.
class SilentDevice : public SoundDevice {
public:
    void open(const QString &) override {}
    void rewind() override {}
    void play() override {}
};

} // namespace varn
