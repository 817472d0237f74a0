/*
 * Each late update State picks a view, and Glide damps the rig's position and heading toward it
 * and blends the field of view. The damping velocities are members shared by the states, so motion
 * carries over when State changes; Set and CutToFollowTransform jump instead and clear them. The
 * views come from the rider's followable or, in some states, from the other followable when one is
 * set. Circling turns its own object, by default the rig itself, about the rider and ends by
 * itself. Nothing moves until a character followable is set.
 */
#include "movement/DefaultCamera.h"

#include "flow/MainPhase.h"
#include "movement/CameraFollowPoint.h"
#include "movement/Followable.h"
#include "movement/Mover.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Smoothing.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>
#include <utility>

namespace Morvane {

namespace {

const glm::vec3 kCameraUp(0.0f, 1.0f, 0.0f);

// Euler angles in degrees composed yaw, then pitch, then roll (R = Ry * Rx * Rz): yaw covers the
// full turn and pitch stays within +-90, so smoothing each angle on its own keeps a camera upright.
glm::vec3 ToEuler(const glm::quat& rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation); // m[column][row]
    // For R = Ry * Rx * Rz the third column is (sin yaw * cos pitch, -sin pitch, cos yaw * cos
    // pitch), which gives pitch and yaw; row 1 of the first two columns holds cos pitch times the
    // sine and cosine of roll.
    const float sinPitch = -m[2][1];
    float pitch, yaw, roll;
    // Near +-1 the cosine of pitch is almost zero, and both atan2 calls below would work on
    // rounding noise.
    if (std::abs(sinPitch) < 0.99999f) {
        pitch = std::asin(sinPitch);
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; give it all to yaw.
        pitch = sinPitch > 0.0f ? glm::half_pi<float>() : -glm::half_pi<float>();
        // With roll taken as 0 the first column is (cos yaw, 0, -sin yaw), hence the minus sign.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    return glm::degrees(glm::vec3(pitch, yaw, roll));
}

// The inverse of ToEuler; the order of the three factors must match the one taken apart there.
glm::quat FromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Compares the squared length, so vectors up to 1e-6 long are refused: they give no usable
// direction to normalize or look along.
bool LongEnough(const glm::vec3& v) {
    return glm::dot(v, v) > 1e-12f;
}

} // namespace

void DefaultCamera::SetCamera(Engine::Camera* camera) {
    _camera = camera;
}
void DefaultCamera::SetTransform(Engine::SceneObject* transform) {
    _transform = transform;
}
void DefaultCamera::SetMainPhase(MainPhase* mainPhase) {
    _mainPhase = mainPhase;
}
void DefaultCamera::SetAnotherFollowable(Followable* followable) {
    _anotherFollowable = followable;
}

void DefaultCamera::OnCreated() {
    SingletonBase::OnCreated();
    if (IsDuplicate()) return;
    if (!_transform) _transform = &Object();
}

void DefaultCamera::OnEnabled() {
    if (MainPhase* phase = _mainPhase.Get()) {
        // The phase is remembered so that OnDisabled unsubscribes from this same one, even if
        // SetMainPhase has named another since. A phase set while enabled is heard only from the
        // next enabling on.
        _listenedPhase = phase;
        _beganSubscription = phase->OnBegan().Add([this] { StartFollow(); }, this);
    }
}

void DefaultCamera::OnDisabled() {
    if (MainPhase* phase = _listenedPhase.Get()) phase->OnBegan().Remove(_beganSubscription);
    _listenedPhase = nullptr;
    _beganSubscription = {};
}

// Unlike the phase's subscription, the mover's stays through disabling and is dropped here or when
// the rider changes.
void DefaultCamera::OnDestroyed() {
    StopListeningToMover();
}

void DefaultCamera::StopListeningToMover() {
    if (Mover* mover = _listenedMover.Get()) mover->OnInitialized().Remove(_initializedSubscription);
    _listenedMover = nullptr;
    _initializedSubscription = {};
}

// Dropping the old subscription first means only the current rider's mover can send the camera
// back to Start. The reset does not happen in this call but when the mover announces its
// initialization. Passing null leaves the camera standing, as OnLateUpdate then returns early.
void DefaultCamera::SetCharacterFollowable(Followable* followable, bool resetCameraState) {
    StopListeningToMover();
    _followable = followable;
    if (!resetCameraState || !followable) return;
    if (Mover* mover = followable->GetMover()) {
        _listenedMover = mover;
        _initializedSubscription = mover->OnInitialized().Add([this] { SetInitializedState(); }, this);
    }
}

// Only stores the goal and switches the state, so the camera glides there from where it is. Call
// CutToFollowTransform afterwards to begin at the goal; it reads the values stored here.
void DefaultCamera::FollowTransform(Engine::SceneObject* follow, Engine::SceneObject* lookAt, float fov,
                                    float movementSmooth, float rotationSmooth) {
    _followTransform = follow;
    _lookAtTransform = lookAt;
    _followTransformFov = fov;
    _followTransformMovementSmooth = movementSmooth;
    _followTransformRotationSmooth = rotationSmooth;
    State = CameraState::FollowTransform;
}

void DefaultCamera::RotateAround(std::function<void()> onCompleted) {
    _rotateDone = std::move(onCompleted);
    // Seeds the comparison in Circle with the present facing. A circle that begins at or above the
    // stop value therefore has to fall below it and rise again before it ends.
    _previousDot = FacingMeasure();
    State = CameraState::RotateAround;
}

void DefaultCamera::SetInitializedState() {
    State = CameraState::Start;
    if (const Followable* followable = _followable.Get())
        if (const CameraFollowPoint* start = followable->Start()) Set(*start);
}

void DefaultCamera::Set(const CameraFollowPoint& point) {
    Engine::SceneObject& rig = Rig();
    const glm::vec3 position = point.Transform()->Position();
    rig.SetPosition(position);
    if (const Engine::SceneObject* look = point.LookAt()) {
        const glm::vec3 direction = look->Position() - position;
        if (LongEnough(direction)) rig.SetRotation(Engine::LookRotation(direction));
    }
    SetLens(point.FieldOfView());
    // A jump leaves nothing in motion.
    _currentVelocity = glm::vec3(0.0f);
    _rotationVelocity = glm::vec3(0.0f);
}

// Leaves State alone and does nothing once the followed object is gone.
void DefaultCamera::CutToFollowTransform() {
    const Engine::SceneObject* follow = _followTransform.Get();
    if (!follow) return;
    Engine::SceneObject& rig = Rig();
    rig.SetPosition(follow->Position());
    if (const Engine::SceneObject* look = _lookAtTransform.Get()) {
        const glm::vec3 direction = look->Position() - follow->Position();
        if (LongEnough(direction)) rig.SetRotation(Engine::LookRotation(direction));
    }
    SetLens(_followTransformFov);
    _currentVelocity = glm::vec3(0.0f);
    _rotationVelocity = glm::vec3(0.0f);
}

// The cosine of the level angle between the rider's direction and the line to the camera, given a
// direction of unit length: 1 with the camera straight ahead of the rider, 0 at its side, -1
// behind. It is also 0 when the mover or the circling object is missing, or when the camera is
// right above the rider.
float DefaultCamera::FacingMeasure() const {
    const Followable* followable = _followable.Get();
    const Mover* mover = followable ? followable->GetMover() : nullptr;
    const Engine::SceneObject* circling = _transform.Get();
    if (!mover || !circling) return 0.0f;
    const glm::vec3 rider = mover->Transform()->Position();
    glm::vec3 toCamera = circling->Position() - rider;
    toCamera.y = 0.0f;
    if (!LongEnough(toCamera)) return 0.0f;
    return glm::dot(mover->GetDirectionXZ(), glm::normalize(toCamera));
}

Engine::SceneObject& DefaultCamera::Rig() const {
    return Object();
}

CameraFollowPoint* DefaultCamera::Own(CameraFollowPoint* (Followable::*view)() const) const {
    const Followable* followable = _followable.Get();
    return followable ? (followable->*view)() : nullptr;
}

// The other followable wins even when it has no such view: null is returned then, not the rider's
// view, and Follow leaves the camera where it is.
CameraFollowPoint* DefaultCamera::Preferred(CameraFollowPoint* (Followable::*view)() const) const {
    if (const Followable* another = _anotherFollowable.Get()) return (another->*view)();
    return Own(view);
}

void DefaultCamera::OnLateUpdate() {
    if (!_followable) return;
    switch (State) {
    case CameraState::Default:
        Follow(Preferred(&Followable::Main), _movementSmooth, _rotationSmooth, _fieldOfViewSpeed);
        break;
    case CameraState::Battle:
        Follow(Preferred(&Followable::Battle), _movementSmooth, _rotationSmooth, _fieldOfViewSpeed);
        break;
    case CameraState::RotateAround:
        Circle();
        break;
    case CameraState::Nothing:
    case CameraState::FollowMonster:
        break;
    case CameraState::Start:
        Follow(Own(&Followable::Start), _movementSmooth, _rotationSmooth, _fieldOfViewSpeed);
        break;
    case CameraState::EndBoss:
        // With the other followable the heading is aimed from the camera's actual place; with the
        // rider's own view it is aimed from the view's place.
        if (const Followable* another = _anotherFollowable.Get())
            Follow(another->EndBoss(), _bigBossMovementSmooth, _rotationSmooth, _fieldOfViewSpeed, true);
        else
            Follow(Own(&Followable::EndBoss), _bigBossMovementSmooth, _rotationSmooth, _fieldOfViewSpeed);
        break;
    case CameraState::TapRoad:
        Follow(Own(&Followable::Main), _tapMovementSmooth, _tapRotationSmooth, _tapFieldOfViewSpeed);
        break;
    case CameraState::EnemyTap:
        Follow(Own(&Followable::EnemyTap), _movementSmooth, _rotationSmooth, _fieldOfViewSpeed);
        break;
    case CameraState::FollowTransform:
        // When the followed object is gone the camera stands still, but the state remains.
        if (const Engine::SceneObject* follow = _followTransform.Get())
            Glide(follow->Position(), _lookAtTransform.Get(), _followTransformFov,
                  _followTransformMovementSmooth, _followTransformRotationSmooth, _fieldOfViewSpeed, false);
        break;
    case CameraState::Shop:
        Follow(Preferred(&Followable::Shop), _movementSmooth, _rotationSmooth, _fieldOfViewSpeed);
        break;
    }
}

void DefaultCamera::Follow(const CameraFollowPoint* point, float movementSmooth, float rotationSmooth,
                           float fieldOfViewSpeed, bool lookFromCamera) {
    if (!point) return;
    Glide(point->Transform()->Position(), point->LookAt(), point->FieldOfView(), movementSmooth,
          rotationSmooth, fieldOfViewSpeed, lookFromCamera);
}

void DefaultCamera::Glide(const glm::vec3& position, const Engine::SceneObject* lookAt, float fov,
                          float movementSmooth, float rotationSmooth, float fieldOfViewSpeed,
                          bool lookFromCamera) {
    Engine::SceneObject& rig = Rig();
    const float dt = DeltaTime();
    const glm::vec3 moved =
        Engine::SmoothDamp(rig.Position(), position, _currentVelocity, movementSmooth, dt);
    rig.SetPosition(moved);
    // Without a look target the camera keeps its heading.
    if (lookAt) {
        // Aiming from the goal gives the final heading from the first frame, whatever path the
        // camera takes; aiming from the moved position turns it toward the target along the way.
        const glm::vec3 direction = lookAt->Position() - (lookFromCamera ? moved : position);
        if (LongEnough(direction))
            rig.SetRotation(SmoothRotation(rig.Rotation(), Engine::LookRotation(direction), rotationSmooth));
    }
    // Each frame closes dt * fieldOfViewSpeed of the remaining gap: 0.02 s at speed 5 closes a
    // tenth. With a reference aspect the blend must start from the stored view angle, because the
    // camera's own angle may already be widened and would be widened again.
    if (_referenceAspect > 0.0f) {
        // The blend runs on the views' angle, so the lens on any screen shape follows the same
        // course of framing.
        SetLens(Engine::Lerp(ViewFieldOfView(), fov, dt * fieldOfViewSpeed));
    } else if (Engine::Camera* camera = _camera.Get()) {
        camera->SetFieldOfView(Engine::Lerp(camera->FieldOfView(), fov, dt * fieldOfViewSpeed));
    }
}

// Keeps the width of the picture on screens narrower than the reference by opening the vertical
// angle; wider screens keep the angle as given. For 60 degrees, reference 1.0 and aspect 0.5, the
// half width is tan 30 = 0.577, divided by 0.5 it is 1.155, and the result is about 98.2 degrees.
// The cap at 179 keeps the angle short of a half turn.
float DefaultCamera::LensFieldOfView(float degrees, float aspect, float referenceAspect) {
    if (referenceAspect <= 0.0f || aspect <= 0.0f || aspect >= referenceAspect) return degrees;
    const float halfWidth = std::tan(glm::radians(degrees) * 0.5f) * referenceAspect;
    return std::min(glm::degrees(2.0f * std::atan(halfWidth / aspect)), 179.0f);
}

float DefaultCamera::ViewFieldOfView() const {
    // A negative value means no view angle has been stored yet, so the blend starts from the
    // camera's own.
    if (_viewFov >= 0.0f) return _viewFov;
    const Engine::Camera* camera = _camera.Get();
    return camera ? camera->FieldOfView() : 60.0f;
}

void DefaultCamera::SetLens(float viewFov) {
    Engine::Camera* camera = _camera.Get();
    if (!camera) return;
    if (_referenceAspect <= 0.0f) {
        camera->SetFieldOfView(viewFov);
        return;
    }
    // Stored before widening, as this is the value ViewFieldOfView hands to the next blend.
    _viewFov = viewFov;
    camera->SetFieldOfView(LensFieldOfView(viewFov, camera->View().Aspect(), _referenceAspect));
}

// Each angle is damped on its own with its velocity in _rotationVelocity. Glide and Circle share
// that member, so call this at most once a frame.
glm::quat DefaultCamera::SmoothRotation(const glm::quat& current, const glm::quat& target, float smoothTime) {
    const float dt = DeltaTime();
    glm::vec3 angles = ToEuler(current);
    const glm::vec3 goal = ToEuler(target);
    for (int axis = 0; axis < 3; ++axis)
        angles[axis] =
            Engine::SmoothDampAngle(angles[axis], goal[axis], _rotationVelocity[axis], smoothTime, dt);
    return FromEuler(angles);
}

void DefaultCamera::Circle() {
    const Followable* followable = _followable.Get();
    const Mover* mover = followable ? followable->GetMover() : nullptr;
    Engine::SceneObject* circling = _transform.Get();
    if (!mover || !circling) return;

    // Measured before this frame's turn, so the stop is noticed one update after the camera has
    // passed the mark.
    const float facing = FacingMeasure();

    if (const Engine::SceneObject* pivot = mover->RotateAround()) {
        const float degrees = _rotateSpeed * DeltaTime() * (_clockwise ? 1.0f : -1.0f);
        const glm::quat turn = glm::angleAxis(glm::radians(degrees), kCameraUp);
        const glm::vec3 centre = pivot->Position();
        // Turning the offset and the rotation by the same amount keeps distance, height and
        // framing: an offset of (0, 0, 5) turned by +90 degrees becomes (5, 0, 0).
        circling->SetPositionAndRotation(centre + turn * (circling->Position() - centre),
                                         turn * circling->Rotation());
    }
    if (const Engine::SceneObject* lookAt = mover->RotateLookAt()) {
        const glm::vec3 direction = lookAt->Position() - circling->Position();
        if (LongEnough(direction))
            circling->SetRotation(
                SmoothRotation(circling->Rotation(), Engine::LookRotation(direction), _rotationEndSmooth));
    }

    // Only a rise through the mark ends the circle. With a mark of 0.9, going from 0.85 to 0.92
    // stops it, while going from 0.95 to 0.92 does not.
    if (_previousDot < _stopAt && facing >= _stopAt) {
        // The state changes before the callback, so a state the callback chooses is kept.
        State = CameraState::Nothing;
        if (_rotateDone) {
            // The callback may call RotateAround and so replace _rotateDone while it is running;
            // the copy keeps the running function alive.
            const std::function<void()> done = _rotateDone;
            done();
        }
    } else {
        _previousDot = facing;
    }
}

} // namespace Morvane
