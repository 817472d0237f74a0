/*
 * Ends a sound either by stopping its source or by handing the fader a fade from the authored
 * volume down to silence.
 */
#include "audio/AudioStop.h"

#include "audio/AudioFader.h"
#include "audio/AudioVolume.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void AudioStop::SetSource(Engine::AudioSource* source) {
    _source = source;
}

void AudioStop::OnCreated() {
    if (!_source) _source = Object().GetComponent<Engine::AudioSource>();
}

void InstantAudioStop::Stop() {
    if (Engine::AudioSource* source = _source.Get()) source->Stop();
}

void FadeOutAudioStop::SetFader(AudioFader* fader) {
    _fader = fader;
}

void FadeOutAudioStop::SetVolume(AudioVolume* volume) {
    _volume = volume;
}

void FadeOutAudioStop::OnCreated() {
    AudioStop::OnCreated();
    if (!_fader) _fader = Object().GetComponent<AudioFader>();
    if (!_volume) _volume = Object().GetComponent<AudioVolume>();
}

void FadeOutAudioStop::Stop() {
    const Engine::AudioSource* source = _source.Get();
    AudioFader* fader = _fader.Get();
    const AudioVolume* volume = _volume.Get();
    // With any part missing nothing happens at all: there is no fallback to an instant stop.
    if (!source || !fader || !volume || !source->IsPlaying()) return;
    static const DurationCurve straight;
    const DurationCurve& settings = _settings ? *_settings : straight;
    // Only the volume falls, so IsPlaying stays true after the fade and an Audio set to return
    // when done waits for the source itself to end.
    fader->Begin(volume->Max(), AudioVolume::MIN, settings.Duration, settings.Curve);
}

} // namespace Morvane
