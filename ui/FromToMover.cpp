/*
 * Moves an object between two points by a progress value from 0 to 1. Begin stores the points and
 * curve and starts Run, which each frame advances _time, passes it through the curve into
 * _actualTime and lets Place write the position. Pausing and turning back only set members that
 * Run reads every frame.
 */
#include "ui/FromToMover.h"

#include "platform/core/SceneObject.h"

#include <algorithm>

namespace Morvane {

void FromToMover::Begin(const Vector3AnimationSettings& s, std::function<void()> onCompleted) {
    Begin(s.From, s.To, s.Duration, s.AnimationCurve, std::move(onCompleted));
}

void FromToMover::Begin(glm::vec3 from, glm::vec3 to, float duration, std::function<void()> onCompleted) {
    Begin(from, to, duration, AnimationCurve{}, std::move(onCompleted));
}

void FromToMover::Begin(glm::vec3 from, glm::vec3 to, float duration, const AnimationCurve& curve,
                        std::function<void()> onCompleted) {
    // Set even when the object is inactive and no routine starts, so ResetTime uses the new
    // points.
    _from = from;
    _to = to;
    _curve = curve;
    Stop();
    if (!Object().ActiveInHierarchy()) return;
    _routine = StartRoutine(Run(duration, std::move(onCompleted)));
}

void FromToMover::Stop() {
    StopRoutine(_routine);
}

void FromToMover::Place() {
    const glm::vec3 p = _from + (_to - _from) * std::clamp(_actualTime, 0.0f, 1.0f);
    if (_local)
        Object().SetLocalPosition(p);
    else
        Object().SetPosition(p);
}

void FromToMover::ResetTime() {
    _time = 0.0f;
    _actualTime = _curve ? _curve(0.0f) : 0.0f;
    Place();
}

Engine::Routine FromToMover::Run(float duration, std::function<void()> done) {
    _time = 0.0f;
    while (_time < 1.0f) {
        if (!_paused) {
            const float dt = DeltaTime();
            const float distance = std::max(glm::distance(_from, _to), 1e-4f);
            // With distance 10, duration 5 and a 0.1 s frame: scaled, 0.1 * 5 / 10 = 0.05, so 2 s
            // in all; unscaled, 0.1 / 5 = 0.02, so 5 s.
            float step;
            if (_direction > 0.0f)
                step =
                    _scaleWithDistance ? dt * duration / distance : (duration > 0.0f ? dt / duration : 1.0f);
            else
                step = -(_scaleWithDistance ? dt * _backwardsSpeed / distance
                                            : (_backwardsSpeed > 0.0f ? dt / _backwardsSpeed : 1.0f));
            // Going back stops at 0 but stays in the loop, so MoveForwards can resume.
            _time = std::clamp(_time + step, 0.0f, 1.0f);
        }
        _actualTime = _curve ? _curve(_time) : _time;
        Place();
        co_await Engine::NextFrame();
    }
    // Cleared first, so a completion that calls Begin does not stop the routine it runs in.
    _routine = {};
    if (done) done();
}

} // namespace Morvane
