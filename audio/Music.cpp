#include "audio/Music.h"

#include "audio/Audio.h"
#include "flow/ObjectPools.h"

namespace Morvane {

void Music::OnCreated() {
    if (!_prefab) return;
    _audio = ObjectPools::Of(GetScene()).Take<Audio>(*_prefab);
    if (_playOnAwake) Play();
}

void Music::Play() {
    if (Audio* audio = _audio.Get()) audio->Play();
}

void Music::Stop() {
    if (Audio* audio = _audio.Get()) audio->Stop();
}

} // namespace Morvane
