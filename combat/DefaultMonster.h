#pragma once
#include "combat/Monster.h"
#include "platform/core/Event.h"

#include <memory>

namespace Engine {
class ParticleSystem;
}

namespace Morvane {

class MonsterAnimator;
class UIAnimation;
class WaitTime;
struct ShakePreset;

// The monster of an encounter: when the fight begins it appears, faces the rider's path and,
// after the start delay, shoots at the rider with its own weapon until it dies or is stopped. Its
// marker pole shows whether it is already unlocked. In presentation mode (the encounter's IsCPI)
// it appears at once and shows neither arrow nor pole.
class DefaultMonster : public Monster {
public:
    // --- editor data
    // The animator and the delay default to those on the same object.
    void SetAnimator(MonsterAnimator* animator);
    void SetWaitTime(WaitTime* waitTime);
    // The arrow pointing at the monster before its fight, and the defeat explosion.
    void SetArrow(Engine::ParticleSystem* arrow);
    void SetExplosion(Engine::ParticleSystem* explosion);
    // The pole's pop-up (it animates itself, then the pole disappears) and its two looks.
    void SetPolePopup(UIAnimation* popup);
    void SetOldPole(Engine::SceneObject* pole);
    void SetNewPole(Engine::SceneObject* pole);
    // The camera shake when the fight begins; none shakes nothing.
    void SetAppearShake(std::shared_ptr<const ShakePreset> shake) { _appearShake = std::move(shake); }

    // No operation of the game sets it.
    bool Began = false;

    // --- reads
    Character* GetCharacter() const { return _character.Get(); }
    bool Started() const { return _started; }
    MonsterAnimator* GetAnimator() const { return _animator.Get(); }

    void Fight(Character& character, float delay, Callback onDefeat) override;
    void Stop() override;
    void UpdatePole(bool unlocked) override;

    // The delayed start of shooting at the rider.
    void Begin();
    // The death handler.
    void Defeated();
    void DisappearPole();
    // Boss-fight animations.
    void AttackMelee();
    void TakeDamage();

    void OnCreated() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    bool IsCPI() const;
    void StopArrow();
    void Unsubscribe();

    Engine::Ref<MonsterAnimator> _animator;
    Engine::Ref<WaitTime> _waitTime;
    Engine::Ref<Engine::ParticleSystem> _arrow;
    Engine::Ref<Engine::ParticleSystem> _explosion;
    Engine::Ref<UIAnimation> _polePopup;
    Engine::Ref<Engine::SceneObject> _oldPole;
    Engine::Ref<Engine::SceneObject> _newPole;
    std::shared_ptr<const ShakePreset> _appearShake;

    Engine::Ref<Character> _character;
    Callback _onDefeat;
    bool _started = false;
    bool _poleShown = false;

    Engine::Ref<Death> _subscribedDeath;
    Engine::Subscription _deathSubscription;
};

} // namespace Morvane
