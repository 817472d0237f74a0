#pragma once
#include "flow/SingletonBase.h"
#include "movement/CameraState.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {
class Camera;
class SceneObject;
} // namespace Engine

namespace Morvane {

class CameraFollowPoint;
class Followable;
class MainPhase;
class Mover;

// Moves the one game camera. In most states it glides toward a camera view that the current rider
// carries: position by critically damped smoothing, rotation angle by angle toward the view's look
// target, field of view by a linear blend. Other states circle the rider, follow a given object
// or stand still. Runs after every object has updated, so it films where things ended up.
//
// The glide moves this component's object; the circle turns `_transform`, which is normally the
// same object (it defaults to it).
class DefaultCamera : public SingletonBase<DefaultCamera> {
public:
    // --- designer data
    void SetCamera(Engine::Camera* camera);
    void SetTransform(Engine::SceneObject* transform);
    void SetMainPhase(MainPhase* mainPhase);
    void SetMovementSmooth(float seconds) { _movementSmooth = seconds; }
    void SetRotationSmooth(float seconds) { _rotationSmooth = seconds; }
    void SetFieldOfViewSpeed(float perSecond) { _fieldOfViewSpeed = perSecond; }
    void SetTapMovementSmooth(float seconds) { _tapMovementSmooth = seconds; }
    void SetTapRotationSmooth(float seconds) { _tapRotationSmooth = seconds; }
    void SetTapFieldOfViewSpeed(float perSecond) { _tapFieldOfViewSpeed = perSecond; }
    void SetBigBossMovementSmooth(float seconds) { _bigBossMovementSmooth = seconds; }
    void SetStopAt(float facing) { _stopAt = facing; }
    void SetRotationEndSmooth(float seconds) { _rotationEndSmooth = seconds; }
    void SetRotateSpeed(float degreesPerSecond) { _rotateSpeed = degreesPerSecond; }
    void SetClockwise(bool clockwise) { _clockwise = clockwise; }
    // The screen shape (width / height) the views' angles are framed for. On a taller, narrower
    // screen the lens's vertical angle widens so the same width of the course stays in view (a
    // rider steered to the edge of the tracks stays in frame); 0 takes the views' angles as they are.
    void SetReferenceAspect(float widthOverHeight) { _referenceAspect = widthOverHeight; }
    float ReferenceAspect() const { return _referenceAspect; }

    // The vertical angle a view's `degrees` become on a screen of `aspect` (width / height).
    static float LensFieldOfView(float degrees, float aspect, float referenceAspect);
    // The views' blended angle the lens is set from; on a screen of another shape the lens would
    // take LensFieldOfView of it.
    float ViewFieldOfView() const;

    Engine::Camera* Camera() const { return _camera.Get(); }

    CameraState State = CameraState::Start;
    void SetState(CameraState state) { State = state; }

    // The roster calls this at every rider change. With `resetCameraState` the camera jumps to the
    // rider's Start view whenever that rider's mover is put on a new path.
    void SetCharacterFollowable(Followable* followable, bool resetCameraState);
    Followable* CharacterFollowable() const { return _followable.Get(); }
    // The centre-line follower's followable; redirects Default, Battle, Shop and EndBoss.
    void SetAnotherFollowable(Followable* followable);
    Followable* AnotherFollowable() const { return _anotherFollowable.Get(); }

    void FollowTransform(Engine::SceneObject* follow, Engine::SceneObject* lookAt, float fov,
                         float movementSmooth, float rotationSmooth);
    // Jumps to the followed object's place, look and field of view at once (a cut), leaving the
    // camera in the FollowTransform state.
    void CutToFollowTransform();
    // Circles the rider; `onCompleted` is called once the rider faces the camera.
    void RotateAround(std::function<void()> onCompleted);
    void StartFollow() { State = CameraState::Default; }
    void SetInitializedState();
    // Jumps to a view, no smoothing.
    void Set(const CameraFollowPoint& point);

    // How much the rider faces the camera, on the ground plane: -1 camera straight behind, 1 in front.
    float FacingMeasure() const;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnLateUpdate() override;

private:
    // Second followable's view if there is one, else the rider's.
    CameraFollowPoint* Preferred(CameraFollowPoint* (Followable::*view)() const) const;
    CameraFollowPoint* Own(CameraFollowPoint* (Followable::*view)() const) const;
    void Follow(const CameraFollowPoint* point, float movementSmooth, float rotationSmooth,
                float fieldOfViewSpeed, bool lookFromCamera = false);
    void Glide(const glm::vec3& position, const Engine::SceneObject* lookAt, float fov, float movementSmooth,
               float rotationSmooth, float fieldOfViewSpeed, bool lookFromCamera);
    glm::quat SmoothRotation(const glm::quat& current, const glm::quat& target, float smoothTime);
    void Circle();
    void SetLens(float viewFov);
    void StopListeningToMover();
    Engine::SceneObject& Rig() const;

    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<Engine::SceneObject> _transform;
    Engine::Ref<MainPhase> _mainPhase;

    float _movementSmooth = 0.5f;
    float _rotationSmooth = 0.3f;
    float _fieldOfViewSpeed = 2.0f;
    float _tapMovementSmooth = 0.5f;
    float _tapRotationSmooth = 0.3f;
    float _tapFieldOfViewSpeed = 2.0f;
    float _bigBossMovementSmooth = 0.5f;

    float _stopAt = 0.9f;
    float _rotationEndSmooth = 0.3f;
    float _rotateSpeed = 5.0f;
    bool _clockwise = true;

    float _referenceAspect = 0.0f;
    float _viewFov = -1.0f; // below 0 until the lens is first set with a reference shape

    glm::vec3 _currentVelocity{0.0f};
    glm::vec3 _rotationVelocity{0.0f};
    float _previousDot = 0.0f;
    std::function<void()> _rotateDone;
    Engine::Ref<Engine::SceneObject> _followTransform;
    Engine::Ref<Engine::SceneObject> _lookAtTransform;
    float _followTransformFov = 60.0f;
    float _followTransformMovementSmooth = 0.5f;
    float _followTransformRotationSmooth = 0.3f;
    Engine::Ref<Followable> _followable;
    Engine::Ref<Followable> _anotherFollowable;

    Engine::Ref<Mover> _listenedMover;
    Engine::Subscription _initializedSubscription;
    Engine::Ref<MainPhase> _listenedPhase;
    Engine::Subscription _beganSubscription;
};

} // namespace Morvane
