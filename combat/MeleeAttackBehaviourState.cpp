/*
 * Turns the progress of a melee animation into a blow in the boss duel. Entering the state finds
 * the current phase and the attacker's side; each update compares the previous and present time,
 * so a threshold is caught even when a frame jumps over it.
 */
#include "combat/MeleeAttackBehaviourState.h"

#include "combat/Character.h"
#include "combat/CharacterAnimator.h"
#include "combat/LevelBossPhase.h"
#include "flow/LevelSequence.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void MeleeAttackBehaviourState::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&) {
    const LevelSequence* sequence = LevelSequence::Instance();
    // Null when another phase is current; the animation then plays without landing a blow.
    bossPhase = sequence ? dynamic_cast<LevelBossPhase*>(sequence->Current()) : nullptr;
    _character = animator.Object().GetComponentInParent<Character>();
    isPlayer = static_cast<bool>(_character);
    // Starting from 0 rearms both thresholds for this entry; AttackEffect must be above 0 to be
    // crossed at all.
    oldTick = 0.0f;
}

void MeleeAttackBehaviourState::OnStateUpdate(Engine::Animator&, const Engine::AnimatorStateInfo& state) {
    const float t = state.normalizedTime;
    // The hit lands when the time first passes AttackEffect; a looping state does not land it
    // again, since oldTick stays past it.
    if (AttackEffect > oldTick && t >= AttackEffect)
        if (LevelBossPhase* phase = bossPhase.Get()) phase->ProcAttackEffect(isPlayer);
    if (isPlayer && oldTick < IDLE_AT && t >= IDLE_AT)
        if (Character* character = _character.Get())
            if (CharacterAnimator* animator = character->GetCharacterAnimator())
                animator->GoIdle(character->IsRidingMonster);
    oldTick = t;
}

} // namespace Morvane
