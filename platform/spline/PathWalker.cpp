/*
 * Advances a normalised time along a spline each frame and turns the walker's object towards the
 * path there. Position, direction and rotation are read from the spline on demand at the stored
 * time, with fixed fallbacks while no spline is set. OnUpdate moves the time first, then turns the
 * object, so the rotation matches the new point.
 */
#include "platform/spline/PathWalker.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Smoothing.h"

#include <cmath>

namespace Engine {

void PathWalker::SetTime(float time) {
    _time = Clamp01(std::isnan(time) ? 0.0f : time);
    _completed = _time >= 1.0f;
}

glm::vec3 PathWalker::GetPosition() const {
    const PathSpline* spline = _spline.Get();
    return spline ? spline->Path().GetPoint(_time) : glm::vec3(0.0f);
}

glm::vec3 PathWalker::GetDirection() const {
    const PathSpline* spline = _spline.Get();
    return spline ? spline->Path().GetTangent(_time) : glm::vec3(0.0f, 0.0f, 1.0f);
}

glm::quat PathWalker::GetRotation() const {
    const PathSpline* spline = _spline.Get();
    return spline ? spline->Path().GetRotation(_time) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

float PathWalker::GetVisualTime(const glm::vec3& position, float accuracy) const {
    const PathSpline* spline = _spline.Get();
    return spline ? spline->Path().FindNearestTime(position, accuracy) : 0.0f;
}

glm::quat PathWalker::LookTarget() const {
    if (_lookMode == PathLookMode::Path) return GetRotation();
    glm::vec3 heading = GetDirection();
    heading.y = 0.0f;
    // A path running straight up or down has no heading: keep the current one.
    if (glm::dot(heading, heading) < 1e-12f) return Object().Rotation();
    return LookRotation(glm::normalize(heading));
}

void PathWalker::OnUpdate() {
    const PathSpline* spline = _spline.Get();
    if (Paused || !spline) return;
    const float dt = DeltaTime();
    const float length = spline->Path().Length();
    // A path without length has nowhere to walk; its time would divide by zero.
    if (!_completed && length > 0.0f) {
        // At speed 5, a frame of 0.02 s and a path of length 50, the time grows by 0.002. A
        // negative speed walks back and stops at 0.
        _time = Clamp01(_time + speed * dt / length);
        if (_time >= 1.0f) {
            // Set before the event, so a handler that calls Reset is not overwritten afterwards.
            _completed = true;
            _onCompleted.Raise();
        }
    }
    // Turning goes on after completion, letting a smoothed rotation settle at the end.
    const glm::quat target = LookTarget();
    if (_rotationSmoothTime <= 0.0f) {
        Object().SetRotation(target);
    } else if (dt > 0.0f) {
        // Exponential approach: frame-rate independent, never overshoots.
        const float blend = 1.0f - std::exp(-dt / _rotationSmoothTime);
        Object().SetRotation(glm::slerp(Object().Rotation(), target, blend));
    }
}

} // namespace Engine
