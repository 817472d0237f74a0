/*
 * Starts a sound in one of three ways: a plain start, an overlapping one-shot, or a fade-in from
 * silence. The base class finds the source, and the fade-in also needs a fader and a volume. Once
 * started, the fade belongs to the fader, which moves the volume frame by frame.
 */
#include "audio/AudioPlay.h"

#include "audio/AudioFader.h"
#include "audio/AudioVolume.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void AudioPlay::SetSource(Engine::AudioSource* source) {
    _source = source;
}

void AudioPlay::OnCreated() {
    if (!_source) _source = Object().GetComponent<Engine::AudioSource>();
}

void InstantAudioPlay::Play() {
    if (Engine::AudioSource* source = _source.Get()) source->Play();
}

void InstantOneShotAudioPlay::Play() {
    if (Engine::AudioSource* source = _source.Get()) source->PlayOneShot();
}

void FadeInAudioPlay::SetFader(AudioFader* fader) {
    _fader = fader;
}

void FadeInAudioPlay::SetVolume(AudioVolume* volume) {
    _volume = volume;
}

void FadeInAudioPlay::OnCreated() {
    // The base finds the source, without which the fade-in below returns early.
    AudioPlay::OnCreated();
    if (!_fader) _fader = Object().GetComponent<AudioFader>();
    if (!_volume) _volume = Object().GetComponent<AudioVolume>();
}

void FadeInAudioPlay::Play() {
    Engine::AudioSource* source = _source.Get();
    AudioFader* fader = _fader.Get();
    AudioVolume* volume = _volume.Get();
    if (!source || !fader || !volume) return;
    // Silent before the first sample plays, so the fade really starts from nothing.
    volume->Set(AudioVolume::MIN);
    source->Play();
    static const DurationCurve straight;
    const DurationCurve& settings = _settings ? *_settings : straight;
    // With an authored volume of 0.8 and the default straight half-second fade, the volume is
    // about 0.4 after a quarter of a second.
    fader->Begin(AudioVolume::MIN, volume->Max(), settings.Duration, settings.Curve);
}

} // namespace Morvane
