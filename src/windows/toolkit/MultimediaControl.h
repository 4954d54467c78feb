#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

class QSoundEffect;

namespace varn {

// What plays the opened file. The real one is a QSoundEffect; tests record the calls.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    virtual void open(const QString &path) = 0;
    virtual void rewind() = 0;
    virtual void play() = 0;
};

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

// Plays wave files with QSoundEffect. Reopening the file it already holds decodes nothing
// again; once the file changes on disk (it appears, or is replaced) the next open loads it afresh.
class SoundEffectDevice : public SoundDevice {
public:
    SoundEffectDevice();
    ~SoundEffectDevice() override;

    void open(const QString &path) override;
    void rewind() override;
    void play() override;

    // For tests: how many times a file was handed to a fresh effect for decoding.
    int loadCount() const { return m_loadCount; }
    QSoundEffect *effect() const { return m_effect.get(); }

private:
    void rebuild(const QString &path);

    std::unique_ptr<QSoundEffect> m_effect;
    bool m_opened = false;
    QString m_path;
    // The file as it was when last opened; a change on disk is worth a new load.
    qint64 m_size = -1;
    QDateTime m_modified;
    int m_loadCount = 0;
};

// Whether a file is a complete PCM wave that QSoundEffect can load. Broken files are kept from
// it: some never finish loading and hold up every later load.
bool isPlayableWave(const QString &path);

inline constexpr qint64 maxWaveBytes = qint64(32) * 1024 * 1024;

} // namespace varn
