/*
 * Reads the stored mute flag once, on first use, and passes it to the scene's mixer.
 */
#include "audio/Volume.h"

#include "platform/audio/AudioMixer.h"

namespace Morvane {

void Volume::Load() {
    if (_persistence) return;
    _persistence = std::make_unique<PreferencesBoolPersistence>(_scene.Settings(), KEY, false);
    _muted = _persistence->Load();
    Engine::AudioMixer::Of(_scene).SetMuted(_muted);
}

bool Volume::Muted() {
    Load();
    return _muted;
}

void Volume::SetMuted(bool muted) {
    // Makes sure _persistence exists for the Save below, even when this is the first call.
    Load();
    _muted = muted;
    _persistence->Save(muted);
    Engine::AudioMixer::Of(_scene).SetMuted(muted);
    _onUpdated.Raise(muted);
}

} // namespace Morvane
