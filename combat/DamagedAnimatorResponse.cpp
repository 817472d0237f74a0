/*
 * Sets one named trigger on an animator for each hit, looking for the animator at creation if none
 * was set; without one, hits pass with no animation.
 */
#include "combat/DamagedAnimatorResponse.h"

#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void DamagedAnimatorResponse::SetAnimator(Engine::Animator* animator) {
    _animator = animator;
}

void DamagedAnimatorResponse::OnCreated() {
    DamagedResponse::OnCreated();
    if (!_animator) _animator = Object().GetComponentInChildren<Engine::Animator>(true);
}

void DamagedAnimatorResponse::OnDamaged(Damageable&) {
    if (Engine::Animator* animator = _animator.Get()) animator->SetTrigger(_animation);
}

} // namespace Morvane
