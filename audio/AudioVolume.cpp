/*
 * Limits one source's volume to its authored level and mirrors the scene's mute switch onto it.
 */
#include "audio/AudioVolume.h"

#include "audio/Volume.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Morvane {

void AudioVolume::SetSource(Engine::AudioSource* source) {
    _source = source;
}

void AudioVolume::OnCreated() {
    if (!_source) _source = Object().GetComponent<Engine::AudioSource>();
    // Read here, before fades change the source: a cap taken in mid-fade would be too low.
    if (const Engine::AudioSource* source = _source.Get()) _max = source->Volume();
}

void AudioVolume::Set(float volume) {
    Engine::AudioSource* source = _source.Get();
    if (!source) return;
    // With a cap of 0.8, 1.0 becomes 0.8. NaN would pass through the clamp, so non-finite values
    // become silence.
    source->SetVolume(std::isfinite(volume) ? std::clamp(volume, MIN, _max) : MIN);
}

void AudioVolume::Mute(bool mute) {
    if (Engine::AudioSource* source = _source.Get()) source->SetMute(mute);
}

void AudioVolume::OnEnabled() {
    Volume& volume = Volume::Of(GetScene());
    // Applied directly, so a source enabled during a mute need not wait for the next update.
    Mute(volume.Muted());
    _muteSubscription = volume.OnUpdated().Add([this](bool muted) { Mute(muted); }, this);
}

void AudioVolume::OnDisabled() {
    Volume::Of(GetScene()).OnUpdated().Remove(_muteSubscription);
}

} // namespace Morvane
