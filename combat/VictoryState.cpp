/*
 * Stages a fighter's victory. OnCreated builds a pivot with a camera mount as its child;
 * OnStateStart raises the event, starts the pose, gives both points to the camera and finally
 * switches the level sequence. Tick then turns the pivot, which swings the mount around it.
 */
#include "combat/VictoryState.h"

#include "combat/Character.h"
#include "combat/CharacterAnimator.h"
#include "combat/VictoryPhase.h"
#include "flow/LevelSequence.h"
#include "movement/DefaultCamera.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

Engine::Event<>& VictoryState::OnStartedGlobal() {
    // One event shared by all instances and built on first use, so listeners can subscribe before
    // any VictoryState exists.
    static Engine::Event<> event;
    return event;
}

Engine::Event<>& VictoryState::OnEndGlobal() {
    static Engine::Event<> event;
    return event;
}

void VictoryState::SetAnimator(CharacterAnimator* animator) {
    _animator = animator;
}

void VictoryState::SetCamera(DefaultCamera* camera) {
    _defaultCamera = camera;
}

void VictoryState::OnCreated() {
    Engine::SceneObject& object = Object();
    if (!_animator) _animator = object.GetComponentInParent<CharacterAnimator>();
    if (!_defaultCamera) _defaultCamera = DefaultCamera::Instance();
    if (!_defaultCamera) _defaultCamera = GetScene().FindObjectOfType<DefaultCamera>(true);
    // The orbit's pivot above the fighter, and the camera's mount behind and above it.
    Character* fighter = object.GetComponentInParent<Character>();
    Engine::SceneObject& parent = fighter ? fighter->Object() : object;
    Engine::SceneObject& spin = GetScene().CreateObject("SpinPoint", &parent);
    spin.SetLocalPosition(glm::vec3(0.0f, 2.0f, 0.0f));
    Engine::SceneObject& follow = GetScene().CreateObject("CameraFollow", &spin);
    // Relative to the pivot, so with an unscaled fighter the mount sits 7 above the fighter's
    // origin (2 + 5) and 15 out along z.
    follow.SetLocalPosition(glm::vec3(0.0f, 5.0f, 15.0f));
    _spinPoint = spin;
    _cameraFollow = follow;
}

void VictoryState::OnStateStart() {
    OnStartedGlobal().Raise();
    if (CharacterAnimator* animator = _animator.Get()) animator->Victory();
    if (RotateCamera) {
        _onSpin.Raise();
        // Tried again here, because the camera may not have existed yet when this state was
        // created.
        if (!_defaultCamera) _defaultCamera = DefaultCamera::Instance();
        if (DefaultCamera* camera = _defaultCamera.Get())
            camera->FollowTransform(_cameraFollow.Get(), _spinPoint.Get(), CAMERA_FIELD_OF_VIEW,
                                    CAMERA_SMOOTH, CAMERA_SMOOTH);
    }
    TransitionVictory();
}

void VictoryState::TransitionVictory() {
    if (!Transition) return;
    if (LevelSequence* sequence = LevelSequence::Instance()) sequence->SetState<VictoryPhase>();
}

void VictoryState::Tick() {
    Engine::SceneObject* spin = _spinPoint.Get();
    Engine::SceneObject* follow = _cameraFollow.Get();
    if (!spin) return;
    // Scaled by the frame time: at 60 degrees per second a 0.02 s frame turns 1.2 degrees, and a
    // full circle takes 6 s. The pivot turns even with RotateCamera off; that flag only decides
    // whether the camera follows.
    spin->Rotate(glm::vec3(0.0f, 1.0f, 0.0f), spinSpeed * DeltaTime());
    if (follow) follow->LookAt(spin->Position(), glm::vec3(0.0f, 1.0f, 0.0f));
}

void VictoryState::End() {
    OnEndGlobal().Raise();
}

} // namespace Morvane
