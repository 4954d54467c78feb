/*
 * Implements a hidden multimedia control driven by property writes: FileName stores a path, and
 * Command runs Open, Prev or Play on a sound device. The device is made lazily on the first
 * command and then reused. It comes from the factory given at construction, or is a silent device
 * when no factory was given. soundModule builds such a factory: it loads a shared sound library
 * from a folder and falls back to a silent device when the library's entry point cannot be
 * resolved.
 */
#include "MultimediaControl.h"

#include "RuntimeError.h"

#include <QDir>
#include <QLibrary>

namespace varn {

MultimediaControl::MultimediaControl(DeviceFactory makeDevice, QWidget *parent)
    : QWidget(parent), m_makeDevice(std::move(makeDevice))
{
    hide();
}

MultimediaControl::~MultimediaControl() = default;

SoundDevice &MultimediaControl::madeDevice()
{
    // Made on first use only, so a control that never gets a command never loads the sound module.
    if (!m_device)
        m_device = m_makeDevice ? m_makeDevice() : std::make_unique<SilentDevice>();
    return *m_device;
}

void MultimediaControl::setPropertyById(int id, const QVariant &value)
{
    if (id == FileNameProperty) {
        if (!value.canConvert<QString>())
            throw RuntimeError(RuntimeError::InvalidProperty,
                               QStringLiteral("プロパティの値が不正です。(FileName)"));
        m_fileName = value.toString();
        return;
    }
    if (id != CommandProperty)
        throw RuntimeError(RuntimeError::UnknownProperty,
                           QStringLiteral("オブジェクトは、このプロパティ (%1) "
                                          "をサポートしていません。")
                               .arg(id));

    const QString command = value.toString();
    // Commands compare without case, so "play" and "PLAY" both play; an unknown command is an
    // error raised before any device is made.
    if (command.compare(QLatin1String("Open"), Qt::CaseInsensitive) == 0)
        madeDevice().open(m_fileName);
    else if (command.compare(QLatin1String("Prev"), Qt::CaseInsensitive) == 0)
        madeDevice().rewind();
    else if (command.compare(QLatin1String("Play"), Qt::CaseInsensitive) == 0)
        madeDevice().play();
    else
        throw RuntimeError(RuntimeError::InvalidProperty,
                           QStringLiteral("コマンド '%1' は不正です。").arg(command));
}

MultimediaControl::DeviceFactory soundModule(const QString &folder)
{
    return [folder]() -> std::unique_ptr<SoundDevice> {
        // Loaded once and never unloaded: the devices it made run its code.
        static QLibrary module;
        if (!module.isLoaded()) {
            module.setFileName(QDir(folder).filePath(QStringLiteral("sound/libvarn-sound.so")));
            module.load();
        }
        using Create = SoundDevice *(*)();
        if (auto create = reinterpret_cast<Create>(module.resolve("varn_create_sound_device")))
            return std::unique_ptr<SoundDevice>(create());
        // The exam goes on without its chime; the reason is left where an installer looks.
        qWarning("varn: no chime: %s", qPrintable(module.errorString()));
        return std::make_unique<SilentDevice>();
    };
}

} // namespace varn
