/*
 * Plays a main clip and overlapping one-shots as voices of the scene's mixer, holding only their
 * ids and each one-shot's scale. Volume and mute changes are stored first, then Apply sends the
 * new levels to the tracked voices. Ids of ended sounds may stay in place, because the mixer
 * ignores stale ones.
 */
#include "platform/audio/AudioSource.h"

#include "platform/core/Scene.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
float SourceLevel(float volume) {
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}
} // namespace

AudioSource::AudioSource(std::shared_ptr<const AudioClip> clip, float volume, bool loop)
    : _clip(std::move(clip)), _volume(SourceLevel(volume)), _loop(loop) {}

AudioMixer* AudioSource::Mixer() const {
    // Null before creation, so volume and mute set that early are just remembered until Play reads
    // them.
    return IsCreated() ? &AudioMixer::Of(GetScene()) : nullptr;
}

void AudioSource::SetVolume(float volume) {
    _volume = SourceLevel(volume);
    Apply();
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    Apply();
}

void AudioSource::Apply() {
    AudioMixer* mixer = Mixer();
    if (!mixer) return;
    const float audible = Audible();
    mixer->SetVolume(_voice, audible);
    // The scale is kept apart from the source's volume, so unmuting can restore it: volume 0.5 and
    // scale 0.4 give 0.2.
    for (const OneShot& shot : _oneShots)
        mixer->SetVolume(shot.voice, audible * shot.scale);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) return;
    AudioMixer& mixer = *Mixer();
    // Must come before `_voice` is overwritten, or the old sound would play on with no id to stop
    // it.
    mixer.Stop(_voice);
    _voice = mixer.Play(_clip, Audible(), _loop);
}

void AudioSource::Stop() {
    AudioMixer* mixer = Mixer();
    if (!mixer) return;
    mixer->Stop(_voice);
    _voice = {};
    for (OneShot& shot : _oneShots) {
        mixer->Stop(shot.voice);
        shot = {};
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!IsActiveAndEnabled()) return;
    OneShot& shot = _oneShots[_nextOneShot];
    // Slots are reused strictly in turn, 0 to 3 and back to 0, even if a later one has already
    // finished.
    _nextOneShot = (_nextOneShot + 1) % kOneShots;
    shot.scale = SourceLevel(volumeScale);
    shot.voice = Mixer()->Play(clip, Audible() * shot.scale, false);
}

bool AudioSource::IsPlaying() const {
    const AudioMixer* mixer = Mixer();
    if (!mixer) return false;
    if (mixer->IsPlaying(_voice)) return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(),
                       [mixer](const OneShot& shot) { return mixer->IsPlaying(shot.voice); });
}

} // namespace Engine
