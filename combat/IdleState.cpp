/*
 * Puts the idle pose number into the animator whenever the state starts; without an animator the
 * start does nothing.
 */
#include "combat/IdleState.h"

#include "combat/CharacterAnimator.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void IdleState::OnCreated() {
    // An animator set beforehand wins over the one on this object.
    if (!_animator) _animator = Object().GetComponent<Engine::Animator>();
}

void IdleState::OnStateStart() {
    if (Engine::Animator* animator = _animator.Get()) animator->SetInteger(CharacterAnimator::TRIGGER, POSE);
}

void IdleState::SetAnimator(Engine::Animator* animator) {
    _animator = animator;
}

} // namespace Morvane
