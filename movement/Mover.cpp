/*
 * Steers a rider along a path by combining the walker's point with SideDistance into a target
 * position. Both Initialize overloads jump to that target and leave the walker paused, so Unpause
 * has to come before it advances again. After that, Straight sets the walker's speed and drags
 * change SideDistance, and both ease the rider toward the target through one shared smoothing
 * velocity. The walker's completion event leads to the boss call, depending on the level type.
 */
#include "movement/Mover.h"

#include "combat/Character.h"
#include "flow/TouchInput.h"
#include "level/LevelPrefab.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Smoothing.h"
#include "platform/input/Input.h"
#include "platform/spline/PathSpline.h"
#include "platform/spline/PathWalker.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

namespace Morvane {

namespace {
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
// Shared by both nearest-point searches, so GetCenter and GetVisualTime search the path with the
// same accuracy.
constexpr float kAccuracy = 100.0f;
} // namespace

void Mover::OnCreated() {
    if (!_transform) _transform = &Object();
    _character = Object().GetComponent<Character>();
}

void Mover::OnEnabled() {
    Engine::PathWalker* walker = _walker.Get();
    if (!walker) return;
    // Remembers which walker was subscribed to, so OnDisabled removes the handler from that one
    // even if SetWalker has replaced `_walker` since.
    _subscribedWalker = walker;
    _completedSubscription = walker->OnCompleted().Add([this] { OnCompleted(); }, this);
}

void Mover::OnDisabled() {
    if (Engine::PathWalker* walker = _subscribedWalker.Get())
        walker->OnCompleted().Remove(_completedSubscription);
    _subscribedWalker = nullptr;
    _completedSubscription = {};
}

Engine::SceneObject* Mover::Transform() const {
    // The fallback makes this usable before OnCreated has filled `_transform`.
    return _transform ? _transform.Get() : &Object();
}

void Mover::Initialize(Engine::PathSpline* path, float min, float max) {
    _min = min;
    _max = max;
    CurrentForwardSpeed = _forwardSpeed;
    _path = path;
    if (Engine::PathWalker* walker = _walker.Get()) {
        walker->speed = _forwardSpeed;
        walker->SetSpline(path);
    }
    // Cleared before SetInstantly, which reads it through TargetPosition; an old offset would
    // place the rider off the centre line.
    SideDistance = 0.0f;
    if (Engine::PathWalker* walker = _walker.Get()) {
        walker->Reset();
        // A rider put on a path stands until a riding state sets it going: a walker left running
        // would carry the course on (camera, encounters, the boss) under a start screen.
        walker->Paused = true;
    }
    SetInstantly();
    // Raised last, so listeners find the rider already placed and the walker paused.
    _onInitialized.Raise();
}

void Mover::Initialize(const Mover& other, const glm::vec3& position) {
    _min = other._min;
    _max = other._max;
    // The speed is this mover's own; only the path and limits come from `other`.
    CurrentForwardSpeed = _forwardSpeed;
    _path = other._path;
    SideDistance = 0.0f;
    if (Engine::PathWalker* walker = _walker.Get()) {
        walker->speed = _forwardSpeed;
        walker->SetSpline(_path.Get());
        walker->Reset();
        // Comes after Reset, so the walker ends at the time found on the path rather than at its
        // reset state.
        walker->SetTime(other.GetVisualTime(position));
        walker->Paused = true; // it rides on when its own riding state begins
    }
    SetInstantly();
}

glm::vec3 Mover::TargetPosition() const {
    const Engine::PathWalker* walker = _walker.Get();
    if (!walker) return Transform()->Position();
    // The cross product gives the sideways axis: for direction (0, 0, 1) it is (-1, 0, 0), so a
    // SideDistance of 2 moves the target 2 units toward negative x.
    const glm::vec3 side = glm::cross(walker->GetDirection(), kUp);
    return walker->GetPosition() + side * SideDistance;
}

void Mover::SetInstantly() {
    Engine::SceneObject* rider = Transform();
    if (const Engine::PathWalker* walker = _walker.Get()) rider->SetRotation(walker->GetRotation());
    rider->SetPosition(TargetPosition());
    // A placement has no motion: a stale spring would carry the rider off at the next step.
    _currentVelocity = glm::vec3(0.0f);
}

void Mover::SetPositionAndRotation() {
    Engine::SceneObject* rider = Transform();
    // `_currentVelocity` carries the smoothing from one call to the next, so it must persist
    // between ticks.
    rider->SetPosition(
        Engine::SmoothDamp(rider->Position(), TargetPosition(), _currentVelocity, _smoothTime, DeltaTime()));
}

void Mover::Straight() {
    SetPose(POSE_FORWARD);
    // The acceleration is added per call, not per second: with the defaults 5 and 0.5, a rider at
    // 1 is back at full speed after 8 calls. The inner max keeps the upper bound from falling
    // below 0, which std::clamp requires.
    CurrentForwardSpeed =
        std::clamp(CurrentForwardSpeed + _forwardAcceleration, 0.0f, std::max(_forwardSpeed, 0.0f));
    if (Engine::PathWalker* walker = _walker.Get()) walker->speed = CurrentForwardSpeed;
    SetPositionAndRotation();
}

void Mover::Slow(float percentage) {
    // The walker keeps its old speed until the next Straight, which accelerates first: after
    // Slow(0.4) with the default 0.5, it is handed 0.9.
    CurrentForwardSpeed =
        Engine::InverseLerp(0.0f, _forwardSpeed, Engine::Lerp(0.0f, _forwardSpeed, percentage));
}

void Mover::Pause() {
    if (Engine::PathWalker* walker = _walker.Get()) walker->Paused = true;
}

void Mover::Unpause() {
    if (Engine::PathWalker* walker = _walker.Get()) walker->Paused = false;
}

void Mover::Side(bool animate) {
    const TouchInput* touch = TouchInput::Instance();
    if (!touch) return;
    if (touch->Tapped()) {
        // A new touch only records its starting point, so the first hold is compared with this
        // touch and not with where the last drag ended.
        _previous = touch->MousePosition();
        return;
    }
    if (touch->Holding()) {
        OnHold(animate);
        return;
    }
    if (touch->Released()) OnReleased();
}

void Mover::OnHold(bool animate) {
    const TouchInput* touch = TouchInput::Instance();
    if (!touch) return;
    const glm::vec2 p = touch->MousePosition();
    const glm::vec2 moved = p - _previous;
    // This is a squared length, so movement under 0.00001 counts as holding still; SideDistance
    // then stays unchanged.
    if (glm::dot(moved, moved) < 1e-10f) {
        if (animate) SetPose(POSE_STILL);
        return;
    }
    const Engine::Input& input = GetInput();
    // A finger on the screen takes precedence over the mouse button, and only the first touch
    // steers.
    if (touch->TouchingScreen()) {
        const Engine::Touch& finger = input.GetTouch(0);
        if (finger.phase == Engine::TouchPhase::Moved || finger.phase == Engine::TouchPhase::Stationary) {
            const float h = finger.deltaPosition.x;
            // Subtracted because positive SideDistance is the rider's left: a drag of 10 to the
            // right at gain 2 over 0.02 seconds lowers it by 0.4, before the limits apply.
            SideDistance -= h * _sideSpeedTouch * DeltaTime();
            SetSideAndOther(animate, h);
        }
    } else if (input.GetMouseButton(0)) {
        const float h = touch->HorizontalDirection();
        SideDistance -= h * _sideSpeedMouse * DeltaTime();
        SetSideAndOther(animate, h);
    }
    _previous = p;
}

void Mover::SetSideAndOther(bool animate, float horizontalDirection) {
    // Limits given the wrong way round still make a range (and keep std::clamp defined).
    SideDistance = std::clamp(SideDistance, std::min(_min, _max), std::max(_min, _max));
    // A purely vertical drag gives 0 and keeps the current pose instead of counting as left.
    if (animate && horizontalDirection != 0.0f) SetPose(horizontalDirection > 0.0f ? POSE_RIGHT : POSE_LEFT);
    SetPositionAndRotation();
}

void Mover::OnReleased() {
    // SideDistance is left alone, so letting go does not bring the rider back to the centre line.
    SetPose(POSE_STILL);
}

void Mover::OnCompleted() {
    // Normal and legendary levels end with the boss; a tap level ends in its tap-road finale.
    const std::optional<LevelType> type = CurrentLevelType();
    // The empty check must come first, since `type` holds no value when no level instance is
    // found.
    if (!type || (*type != LevelType::Normal && *type != LevelType::Legendary)) return;
    if (Character* character = _character.Get()) character->LevelBoss();
}

glm::vec3 Mover::GetCenter(const glm::vec3& position) const {
    const Engine::PathSpline* path = _path.Get();
    if (!path) return position;
    const glm::vec3 nearest = path->Path().FindNearestPoint(position, kAccuracy).position;
    return {nearest.x, position.y, nearest.z};
}

float Mover::GetVisualTime(const glm::vec3& position) const {
    const Engine::PathSpline* path = _path.Get();
    return path ? path->Path().FindNearestTime(position, kAccuracy) : 0.0f;
}

glm::vec3 Mover::GetPathPosition() const {
    const Engine::PathWalker* walker = _walker.Get();
    return walker ? walker->GetPosition() : Transform()->Position();
}

glm::quat Mover::GetPathRotation() const {
    const Engine::PathWalker* walker = _walker.Get();
    return walker ? walker->GetRotation() : Transform()->Rotation();
}

glm::vec3 Mover::GetDirectionXZ() const {
    glm::vec3 forward = Transform()->Forward();
    forward.y = 0.0f;
    const float length = glm::length(forward);
    // Guards the division when forward is vertical; otherwise (0.6, 0.8, 0) flattens to (0.6, 0,
    // 0) and becomes (1, 0, 0).
    return length > 1e-6f ? forward / length : glm::vec3(0.0f);
}

std::optional<LevelType> Mover::CurrentLevelType() const {
    // Once per path end, so the search may allocate. An instance being replaced is already on its
    // way out (destroyed objects go at the end of the frame) and does not count.
    std::vector<LevelPrefab*> levels;
    GetScene().FindObjectsOfType(levels, true);
    for (const LevelPrefab* level : levels)
        if (!level->Object().IsDestroyPending()) return level->LevelType();
    return std::nullopt;
}

void Mover::SetPose(int pose) {
    // Without an animator, poses are skipped and movement carries on.
    if (Engine::Animator* animator = _animator.Get()) animator->SetInteger(POSE, pose);
}

} // namespace Morvane
