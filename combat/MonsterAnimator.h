#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <memory>
#include <string_view>

namespace Engine {
class Animator;
class Template;
} // namespace Engine

namespace Morvane {

// Plays a monster's animations. While the monster shoots, the projectile animation and its sound
// run on their own timer (the bullets come from the weapon, at the weapon's rate). Once dead the
// animator ignores everything but Die.
class MonsterAnimator : public Engine::Component {
public:
    static constexpr std::string_view ATTACK_PROJECTILE = "projectile_attack";
    static constexpr std::string_view ATTACK_MELEE = "bite_attack";
    static constexpr std::string_view DIE = "die";
    static constexpr std::string_view TAKE_DAMAGE = "take_damage";
    static constexpr std::string_view APPEAR = "appear";

    // --- editor data
    // The controller, the one on the same object when not set.
    void SetAnimator(Engine::Animator* animator);
    // The shot sound, a pooled sound template; none plays nothing.
    void SetAudio(std::shared_ptr<const Engine::Template> audio) { _audio = std::move(audio); }
    void SetAttackRate(float seconds) { _attackRate = seconds; }

    Engine::Animator* GetAnimator() const { return _animator.Get(); }
    bool Died() const { return _died; }

    // Every frame while shooting: the projectile animation and sound each _attackRate seconds.
    void Attack();
    // The first Attack after it fires at once.
    void Appear();
    void TakeDamage();
    void AttackMelee();
    // Clears every pending trigger, then fires "die"; from then on the animator stays dead.
    void Die();

    void OnCreated() override;
    void OnStart() override;

private:
    Engine::Ref<Engine::Animator> _animator;
    std::shared_ptr<const Engine::Template> _audio;
    float _attackRate = 1.0f;
    float _timer = 0.0f;
    bool _died = false;
};

} // namespace Morvane
