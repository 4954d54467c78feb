#pragma once

#include "SoundDevice.h"
#include <QString>

#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

namespace varn {

// The multimedia control's property-and-command face: property 22 is the file name and
// property 23 the command ("Open", "Prev", "Play"). It lies hidden on its window.
class MultimediaControl : public QWidget {
    Q_OBJECT
public:
    static constexpr int FileNameProperty = 22;
    static constexpr int CommandProperty = 23;

    using DeviceFactory = std::function<std::unique_ptr<SoundDevice>()>;

    // The device is made when a command first needs it, so that nothing of the sound system is
    // loaded before the clock first ticks.
    explicit MultimediaControl(DeviceFactory makeDevice, QWidget *parent = nullptr);
    ~MultimediaControl() override;

    // An unknown id or command word is a run-time error. A file that cannot be played is not:
    // the device stays silent.
    void setPropertyById(int id, const QVariant &value);

    // The device, once a command has made it.
    const SoundDevice *device() const { return m_device.get(); }

private:
    SoundDevice &madeDevice();

    DeviceFactory m_makeDevice;
    QString m_fileName;
    std::unique_ptr<SoundDevice> m_device;
};

// Devices made by the sound module in folder (sound/libvarn-sound.so), which holds all that
// plays sound. It is loaded at the first call, so that nothing of the sound system is loaded
// before the clock first ticks; where it cannot be loaded the devices play nothing.
MultimediaControl::DeviceFactory soundModule(const QString &folder);

} // namespace varn
