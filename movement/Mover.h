#pragma once
#include "flow/Level.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/spline/PathSpline.h"
#include "platform/spline/PathWalker.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string_view>

namespace Morvane {

class Character;

// Keeps a rider on the level path. The rider's path walker advances a point along the path and
// turns the rider along it; the mover puts the rider at that point, shifted sideways by the
// player's steering (SideDistance, along forward x up, the rider's left), with a short smoothing.
// It also brings the rider back to full speed after a slow-down, turns horizontal drags into
// steering within the level's limits, sets the steering poses and starts the boss at the end of
// the path. It never decides when to move: the rider's states call Straight and Side each tick.
class Mover : public Engine::Component {
public:
    static constexpr std::string_view POSE = "pose";
    static constexpr int POSE_FORWARD = 15;
    static constexpr int POSE_STILL = 200;
    static constexpr int POSE_LEFT = 201;
    static constexpr int POSE_RIGHT = 202;

    // --- designer data
    // The object moved (the rider); its own object when not set.
    void SetTransform(Engine::SceneObject* transform) { _transform = transform; }
    void SetAnimator(Engine::Animator* animator) { _animator = animator; }
    void SetWalker(Engine::PathWalker* walker) { _walker = walker; }
    void SetRotateAround(Engine::SceneObject* pivot) { _rotateAround = pivot; }
    void SetRotateLookAt(Engine::SceneObject* lookAt) { _rotateLookAt = lookAt; }
    void SetForwardSpeed(float speed) { _forwardSpeed = speed; }
    void SetForwardAcceleration(float perTick) { _forwardAcceleration = perTick; }
    void SetSideSpeedMouse(float gain) { _sideSpeedMouse = gain; }
    void SetSideSpeedTouch(float gain) { _sideSpeedTouch = gain; }
    void SetSmoothTime(float seconds) { _smoothTime = seconds; }

    // --- reads
    Engine::SceneObject* Transform() const;
    Engine::PathWalker* Walker() const { return _walker.Get(); }
    // The camera circles the rider about this pivot, looking at RotateLookAt.
    Engine::SceneObject* RotateAround() const { return _rotateAround.Get(); }
    Engine::SceneObject* RotateLookAt() const { return _rotateLookAt.Get(); }
    float ForwardSpeed() const { return _forwardSpeed; }
    float SideSpeedTouch() const { return _sideSpeedTouch; }
    float Min() const { return _min; }
    float Max() const { return _max; }
    Engine::PathSpline* Path() const { return _path.Get(); }
    void SetPath(Engine::PathSpline* path) { _path = path; }

    // The speed given to the walker, in path units per second.
    float CurrentForwardSpeed = 0.0f;
    // Sideways offset from the path, within Min..Max; positive is the rider's left.
    float SideDistance = 0.0f;

    // Raised when the mover is put on a new path (not when it takes over another rider's place).
    Engine::Event<>& OnInitialized() { return _onInitialized; }

    // --- operations
    // Puts the rider at the start of `path`, facing along it, on the centre line.
    void Initialize(Engine::PathSpline* path, float min, float max);
    // Takes over `other`'s path and limits, at the path point nearest to `position`.
    void Initialize(const Mover& other, const glm::vec3& position);
    // One tick of riding: accelerate toward full speed, then follow the walker.
    void Straight();
    // One tick of steering from the touch key.
    void Side(bool animate);
    // After a hit: the forward speed becomes `percentage` clamped to 0..1, in path units per
    // second; Straight accelerates back from there.
    void Slow(float percentage);
    void Pause();
    void Unpause();
    void IncreaseSideSpeed(float amount) { _sideSpeedTouch += amount; }

    // The path point nearest to `position` at `position`'s height; `position` without a path.
    glm::vec3 GetCenter(const glm::vec3& position) const;
    // Normalised path time of the point nearest to `position` (0 without a path).
    float GetVisualTime(const glm::vec3& position) const;
    // The walker's point and path orientation (no steering offset, no smoothing).
    glm::vec3 GetPathPosition() const;
    glm::quat GetPathRotation() const;
    // The rider's forward direction flattened to the ground, unit length (zero when vertical).
    glm::vec3 GetDirectionXZ() const;
    // Walker point + sideways direction x SideDistance.
    glm::vec3 TargetPosition() const;

    // --- steps
    void SetInstantly();
    void SetPositionAndRotation();
    void SetSideAndOther(bool animate, float horizontalDirection);
    void OnHold(bool animate);
    void OnReleased();
    void OnCompleted();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void SetPose(int pose);
    // The type of the level instance built now, if there is one.
    std::optional<LevelType> CurrentLevelType() const;

    Engine::Ref<Engine::SceneObject> _transform;
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::PathWalker> _walker;
    Engine::Ref<Engine::SceneObject> _rotateAround;
    Engine::Ref<Engine::SceneObject> _rotateLookAt;
    float _forwardSpeed = 5.0f;
    float _forwardAcceleration = 0.5f;
    float _sideSpeedMouse = 2.0f;
    float _sideSpeedTouch = 2.0f;
    float _smoothTime = 0.2f;
    float _min = 0.0f;
    float _max = 0.0f;
    Engine::Ref<Character> _character;
    Engine::Ref<Engine::PathSpline> _path;
    glm::vec2 _previous{0.0f};
    glm::vec3 _currentVelocity{0.0f};
    Engine::Event<> _onInitialized;
    Engine::Ref<Engine::PathWalker> _subscribedWalker;
    Engine::Subscription _completedSubscription;
};

} // namespace Morvane
