/*
 * A hidden widget that takes property writes by id. FileName only stores a path; Command runs
 * Open, Prev or Play, matched case-insensitively, on its sound device. Any other id or command
 * throws RuntimeError. The device is a SoundEffectDevice around QSoundEffect unless setDevice
 * replaces it. Open loads the stored file name, so FileName has to be set before Command Open.
 */
#include "MultimediaControl.h"

#include "RuntimeError.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace varn {

MultimediaControl::MultimediaControl(QWidget *parent)
    : QWidget(parent), m_device(std::make_unique<SoundEffectDevice>())
{
    // The control has nothing to show; it only carries sound commands.
    hide();
}

MultimediaControl::~MultimediaControl() = default;

void MultimediaControl::setDevice(std::unique_ptr<SoundDevice> device)
{
    m_device = std::move(device);
}

void MultimediaControl::setPropertyById(int id, const QVariant &value)
{
    if (id == FileNameProperty) {
        if (!value.canConvert<QString>())
            throw RuntimeError(RuntimeError::InvalidProperty,
                               QStringLiteral("プロパティの値が不正です。(FileName)"));
        // Nothing loads here; the file is read only on the next Open command.
        m_fileName = value.toString();
        return;
    }
    if (id != CommandProperty)
        throw RuntimeError(RuntimeError::UnknownProperty,
                           QStringLiteral("オブジェクトは、このプロパティ (%1) "
                                          "をサポートしていません。")
                               .arg(id));

    const QString command = value.toString();
    if (command.compare(QLatin1String("Open"), Qt::CaseInsensitive) == 0)
        m_device->open(m_fileName);
    else if (command.compare(QLatin1String("Prev"), Qt::CaseInsensitive) == 0)
        m_device->rewind();
    else if (command.compare(QLatin1String("Play"), Qt::CaseInsensitive) == 0)
        m_device->play();
    else
        throw RuntimeError(RuntimeError::InvalidProperty,
                           QStringLiteral("コマンド '%1' は不正です。").arg(command));
}

SoundEffectDevice::SoundEffectDevice() = default;
SoundEffectDevice::~SoundEffectDevice() = default;

void SoundEffectDevice::rebuild(const QString &path)
{
    // A QSoundEffect that failed once keeps its error; only a new one loads again.
    m_effect = std::make_unique<QSoundEffect>();
    m_path = path;
    // Each call counts as one more load, including the retries that open allows after an error.
    ++m_loadCount;
    m_effect->setSource(QUrl::fromLocalFile(path));
}

void SoundEffectDevice::open(const QString &path)
{
    if (path.isEmpty())
        return;
    // The same path with an effect not in error is kept as it is, so a second Open neither reloads
    // nor stops it.
    if (m_effect && path == m_path && m_effect->status() != QSoundEffect::Error)
        return;
    if (m_effect && path == m_path) {
        // Failed before: only worth a new attempt once there is a regular file to read.
        const QFileInfo info(path);
        if (!info.isFile() || !info.isReadable())
            return;
    }
    rebuild(path);
}

void SoundEffectDevice::rewind()
{
    // Stopping returns the effect to its start; the next play begins from there.
    if (m_effect)
        m_effect->stop();
}

void SoundEffectDevice::play()
{
    // An effect whose load failed stays silent; only open with a new effect loads it again.
    if (m_effect && m_effect->status() != QSoundEffect::Error)
        m_effect->play();
}

} // namespace varn
