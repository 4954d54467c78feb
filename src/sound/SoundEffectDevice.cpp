#include "SoundEffectDevice.h"

#include <QFile>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace varn {

namespace {

quint32 le32(const char *p)
{
    const auto *u = reinterpret_cast<const uchar *>(p);
    return quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24;
}

quint16 le16(const char *p)
{
    const auto *u = reinterpret_cast<const uchar *>(p);
    return quint16(u[0] | u[1] << 8);
}

} // namespace

bool isPlayableWave(const QString &path)
{
    QFile file(path);
    const qint64 size = file.size();
    if (size < 44 || size > maxWaveBytes || !file.open(QIODevice::ReadOnly))
        return false;
    char riff[12];
    if (file.read(riff, 12) != 12 || qstrncmp(riff, "RIFF", 4) != 0 ||
        qstrncmp(riff + 8, "WAVE", 4) != 0)
        return false;

    bool formatOk = false;
    qint64 pos = 12;
    while (pos + 8 <= size) {
        char header[8];
        if (!file.seek(pos) || file.read(header, 8) != 8)
            return false;
        const qint64 chunkSize = le32(header + 4);
        const qint64 body = pos + 8;
        if (body + chunkSize > size)
            return false; // cut off
        if (qstrncmp(header, "fmt ", 4) == 0) {
            char fmt[16];
            if (chunkSize < 16 || file.read(fmt, 16) != 16)
                return false;
            const quint16 tag = le16(fmt);
            const quint16 channels = le16(fmt + 2);
            const quint32 rate = le32(fmt + 4);
            const quint16 bits = le16(fmt + 14);
            formatOk = (tag == 1 || tag == 0xFFFE) && channels >= 1 && channels <= 8 &&
                       rate >= 1000 && rate <= 384000 &&
                       (bits == 8 || bits == 16 || bits == 24 || bits == 32);
        } else if (qstrncmp(header, "data", 4) == 0) {
            return formatOk && chunkSize > 0;
        }
        pos = body + chunkSize + (chunkSize & 1);
    }
    return false;
}

SoundEffectDevice::SoundEffectDevice() = default;
SoundEffectDevice::~SoundEffectDevice() = default;

void SoundEffectDevice::rebuild(const QString &path)
{
    // A QSoundEffect that failed keeps its error, and the sample cache keeps what it read under
    // the same address; a fresh effect with an address of its own reads the file again.
    m_effect = std::make_unique<QSoundEffect>();
    ++m_loadCount;
    QUrl source = QUrl::fromLocalFile(path);
    source.setQuery(QStringLiteral("load=%1").arg(m_loadCount));
    m_effect->setSource(source);
}

void SoundEffectDevice::open(const QString &path)
{
    if (path.isEmpty())
        return;
    // One stat a tick: cheap, and it spares reading the file again while it is unchanged.
    const QFileInfo info(path);
    const qint64 size = info.isFile() ? info.size() : -1;
    const QDateTime modified = info.isFile() ? info.lastModified() : QDateTime();
    if (m_opened && path == m_path && size == m_size && modified == m_modified)
        return;
    m_opened = true;
    m_path = path;
    m_size = size;
    m_modified = modified;
    if (!isPlayableWave(path)) {
        // Nothing to play; an earlier chime of the same name is not played in its place.
        m_effect.reset();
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
    if (m_effect && m_effect->status() != QSoundEffect::Error)
        m_effect->play();
}

} // namespace varn
