#include "audio/AudioFader.h"

#include "audio/AudioVolume.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

namespace Morvane {

void AudioFader::SetVolume(AudioVolume* volume) {
    _volume = volume;
}

void AudioFader::OnCreated() {
    if (!_volume) _volume = Object().GetComponent<AudioVolume>();
}

void AudioFader::Begin(float from, float to, float duration, const AnimationCurve& curve) {
    TryStop();
    _curve = curve;
    // A fade of no length ends inside StartRoutine; its id is only kept while it runs.
    _fading = true;
    const Engine::RoutineId id = StartRoutine(Fade(from, to, duration));
    if (_fading) _fade = id;
}

void AudioFader::TryStop() {
    if (_fade) StopRoutine(_fade);
    _fade = {};
    _fading = false;
}

Engine::Routine AudioFader::Fade(float from, float to, float duration) {
    float p = 0.0f;
    while (true) {
        // A fade of no length shows its end at once instead of dividing by zero.
        p = duration > 0.0f ? p + DeltaTime() / duration : 1.0f + 1e-6f;
        const float k = Evaluate(_curve, std::min(p, 1.0f));
        if (AudioVolume* volume = _volume.Get()) volume->Set(from + (to - from) * k);
        if (p > 1.0f) break;
        co_await Engine::NextFrame();
    }
    _fade = {};
    _fading = false;
}

} // namespace Morvane
