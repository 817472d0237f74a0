/*
 * Passes a monster's actions to its animation controller as triggers. The calls other than Die do
 * nothing once _died is set, and a missing controller is tolerated throughout.
 */
#include "combat/MonsterAnimator.h"

#include "combat/PooledSound.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void MonsterAnimator::OnCreated() {
    if (!_animator) _animator = Object().GetComponent<Engine::Animator>();
}

// The timer starts full, so the first Attack fires without waiting.
void MonsterAnimator::OnStart() {
    _timer = _attackRate;
}

void MonsterAnimator::Attack() {
    if (_died) return;
    // Time counts only in frames that call Attack. At a rate of 1 s and frames of 0.4 s it reaches
    // 0.4, 0.8, 1.2 and fires on the third; the reset to 0 drops the extra 0.2.
    _timer += DeltaTime();
    if (_timer < _attackRate) return;
    if (_audio) PlayPooledSound(GetScene(), *_audio);
    if (Engine::Animator* animator = _animator.Get()) animator->SetTrigger(ATTACK_PROJECTILE);
    _timer = 0.0f;
}

void MonsterAnimator::Appear() {
    if (_died) return;
    if (Engine::Animator* animator = _animator.Get()) animator->SetTrigger(APPEAR);
    _timer = _attackRate;
}

void MonsterAnimator::TakeDamage() {
    if (_died) return;
    if (Engine::Animator* animator = _animator.Get()) animator->SetTrigger(TAKE_DAMAGE);
}

void MonsterAnimator::AttackMelee() {
    if (_died) return;
    if (Engine::Animator* animator = _animator.Get()) animator->SetTrigger(ATTACK_MELEE);
}

void MonsterAnimator::Die() {
    _died = true;
    if (Engine::Animator* animator = _animator.Get()) {
        animator->ResetAllTriggers();
        animator->SetTrigger(DIE);
    }
}

void MonsterAnimator::SetAnimator(Engine::Animator* animator) {
    _animator = animator;
}

} // namespace Morvane
