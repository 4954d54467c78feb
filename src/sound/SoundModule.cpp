// The sound module: what the program loads to play its chime, so that the sound system is
// loaded only when the clock first needs it.
#include "SoundEffectDevice.h"

extern "C" Q_DECL_EXPORT varn::SoundDevice *varn_create_sound_device()
{
    return new varn::SoundEffectDevice;
}
