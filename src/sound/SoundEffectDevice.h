#pragma once

#include "SoundDevice.h"

#include <QDateTime>
#include <QString>
#include <memory>

class QSoundEffect;

namespace varn {

// Plays wave files with QSoundEffect. Reopening the file it already holds decodes nothing
// again; once the file changes on disk (it appears, or is replaced) the next open loads it afresh.
class SoundEffectDevice : public SoundDevice {
public:
    SoundEffectDevice();
    ~SoundEffectDevice() override;

    void open(const QString &path) override;
    void rewind() override;
    void play() override;

    // How many times a file was handed to a fresh effect for decoding.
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
