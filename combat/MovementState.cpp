/*
 * Runs the path walker only between the start and the end of this state. The start writes the
 * speed to both the mover and its walker, the ticks hand the work to the mover, and the end pauses
 * the walker. Without a mover the start still switches the camera, and the rest does nothing.
 */
#include "combat/MovementState.h"

#include "movement/CameraState.h"
#include "movement/DefaultCamera.h"
#include "movement/Mover.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/spline/PathWalker.h"

namespace Morvane {

void MovementState::OnCreated() {
    if (!_mover) _mover = Object().GetComponent<Mover>();
    if (!_animator) _animator = Object().GetComponent<Engine::Animator>();
}

void MovementState::OnStateStart() {
    if (DefaultCamera* camera = DefaultCamera::Instance()) camera->SetState(CameraState::Default);
    Mover* mover = _mover.Get();
    if (!mover) return;
    mover->CurrentForwardSpeed = mover->ForwardSpeed();
    if (Engine::PathWalker* walker = mover->Walker()) {
        walker->Paused = false;
        walker->speed = mover->ForwardSpeed();
    }
}

void MovementState::Tick() {
    Mover* mover = _mover.Get();
    if (!mover) return;
    mover->Straight();
    mover->Side(false);
}

void MovementState::End() {
    // Only the pause is set; the speeds keep their last values until the next start writes them
    // again.
    if (const Mover* mover = _mover.Get())
        if (Engine::PathWalker* walker = mover->Walker()) walker->Paused = true;
}

void MovementState::SetMover(Mover* mover) {
    _mover = mover;
}

void MovementState::SetAnimator(Engine::Animator* animator) {
    _animator = animator;
}

} // namespace Morvane
