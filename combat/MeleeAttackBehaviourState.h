#pragma once
#include "platform/anim/StateBehaviour.h"
#include "platform/core/Handle.h"

namespace Morvane {

class Character;
class LevelBossPhase;

// Attached to the melee-attack animation states of monsters and riders: during the boss duel it
// lands the blow once per entry, when the state's time passes AttackEffect, and it sends a rider
// back to its idle pose near the end of the swing.
class MeleeAttackBehaviourState : public Engine::StateBehaviour {
public:
    static constexpr float IDLE_AT = 0.8f;

    // Normalised time of the hit.
    float AttackEffect = 0.5f;

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& state) override;
    void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& state) override;

    bool IsPlayer() const { return isPlayer; }

private:
    float oldTick = 0.0f;
    Engine::Ref<LevelBossPhase> bossPhase;
    bool isPlayer = false;
    Engine::Ref<Character> _character;
};

} // namespace Morvane
