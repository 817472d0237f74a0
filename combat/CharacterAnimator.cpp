/*
 * Turns fighter actions into parameters of an animation controller. Poses share one integer, so
 * each new pose replaces the last, while shooting is a separate bool that holds until it is
 * cleared. Every write fetches the animator again and does nothing when there is none.
 */
#include "combat/CharacterAnimator.h"

#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void CharacterAnimator::OnCreated() {
    if (!_animator) _animator = Object().GetComponent<Engine::Animator>();
}

void CharacterAnimator::SetPose(int pose) {
    if (Engine::Animator* animator = _animator.Get()) animator->SetInteger(TRIGGER, pose);
}

void CharacterAnimator::Fight() {
    SetPose(FIRE);
}

void CharacterAnimator::Fire() {
    if (Engine::Animator* animator = _animator.Get()) animator->SetBool(SHOOTING, true);
}

void CharacterAnimator::StopFire() {
    if (Engine::Animator* animator = _animator.Get()) animator->SetBool(SHOOTING, false);
}

void CharacterAnimator::Victory() {
    SetPose(GetRandom().Range(0, 2) == 0 ? VICTORY_01 : VICTORY_02);
}

void CharacterAnimator::JumpAnimation() {
    // The pose is written first, so the controller already holds 9999 when the jump trigger is
    // set.
    SetPose(BEFORE_JUMP);
    if (Engine::Animator* animator = _animator.Get()) animator->SetTrigger(JUMP);
}

void CharacterAnimator::AttackAnimation(bool /*isRiding*/) {
    SetPose(BOSS_ATTACK);
}

void CharacterAnimator::GoIdle(bool isRiding) {
    // Riding idle and FIRE are both 200, so this gives the same pose as Fight().
    SetPose(isRiding ? IDLE_RIDING : IDLE);
}

void CharacterAnimator::SetAnimator(Engine::Animator* animator) {
    _animator = animator;
}

} // namespace Morvane
