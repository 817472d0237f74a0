/*
 * Holds one pooled copy of the music and forwards Play and Stop to it, taking another when the
 * held one is gone or inactive.
 */
#include "audio/Music.h"

#include "audio/Audio.h"
#include "flow/ObjectPools.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void Music::OnCreated() {
    if (!_prefab) return;
    _audio = ObjectPools::Of(GetScene()).Take<Audio>(*_prefab);
    if (_playOnAwake) Play();
}

void Music::Play() {
    const Audio* held = _audio.Get();
    if (_prefab && (!held || !held->Object().ActiveInHierarchy()))
        _audio = ObjectPools::Of(GetScene()).Take<Audio>(*_prefab);
    if (Audio* audio = _audio.Get()) audio->Play();
}

bool Music::Sounding() const {
    const Audio* audio = _audio.Get();
    // The handle may still reach a copy that lies inactive in its pool, so activity is checked
    // before the source.
    if (!audio || !audio->Object().ActiveInHierarchy()) return false;
    const auto* source = audio->Object().GetComponent<Engine::AudioSource>();
    return source && source->IsPlaying();
}

void Music::Stop() {
    if (Audio* audio = _audio.Get()) audio->Stop();
}

} // namespace Morvane
