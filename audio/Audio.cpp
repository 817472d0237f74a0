/*
 * Passes Play and Stop to the strategies beside it and, if set to return when done, hands itself
 * back to its pool once a started sound falls silent.
 */
#include "audio/Audio.h"

#include "audio/AudioPlay.h"
#include "audio/AudioStop.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void Audio::SetPlay(AudioPlay* play) {
    _play = play;
}

void Audio::SetStop(AudioStop* stop) {
    _stop = stop;
}

void Audio::SetSource(Engine::AudioSource* source) {
    _source = source;
}

void Audio::OnCreated() {
    if (!_play) _play = Object().GetComponent<AudioPlay>();
    if (!_stop) _stop = Object().GetComponent<AudioStop>();
    if (!_source) _source = Object().GetComponent<Engine::AudioSource>();
}

void Audio::Play() {
    if (AudioPlay* play = _play.Get()) play->Play();
    // Marks the sound as started even when no strategy was found, so such a copy still goes back.
    _played = true;
}

void Audio::Stop() {
    if (AudioStop* stop = _stop.Get()) stop->Stop();
}

void Audio::OnLateUpdate() {
    // A copy fresh from the pool is silent too; without the played mark it would return before its
    // first Play.
    if (!_returnWhenDone || !_played) return;
    const Engine::AudioSource* source = _source.Get();
    if (!source || !source->IsPlaying()) Return();
}

} // namespace Morvane
