#pragma once
#include "movement/CameraState.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <functional>

namespace Engine {
class PathSpline;
class SceneObject;
} // namespace Engine

namespace Morvane {

class CharacterAnimator;
class Damageable;
class Death;
class DefaultAmmunition;
class Effects;
class Equipment;
class FightingState;
class Health;
class LevelBuilderPhase;
class MainPhase;
class Monster;
class Mover;
class States;
class Switchable;
class VictoryState;

// The fighter the player controls, as the rest of the game sees it: it switches the fighter's
// states (idle, riding, fighting, dying, victory, boss, tap run), resets it when a level is built,
// rides on when the main phase begins, and dies when its hit points run out.
class Character : public Engine::Component {
public:
    using Callback = std::function<void()>;

    // --- editor data
    // The point monsters aim at; its own object when not set.
    void SetTarget(Engine::SceneObject* target);
    Engine::SceneObject* Target() const;
    // The fighter sits on a mount (idle pose, height of boss-fight hit effects).
    bool IsRidingMonster = true;

    // --- sibling components (found by InitializeComponents; each may also be set)
    States* GetStates() const { return _states.Get(); }
    void SetStates(States* states);
    Mover* GetMover() const { return _mover.Get(); }
    void SetMover(Mover* mover);
    Health* GetHealth() const { return _health.Get(); }
    void SetHealth(Health* health);
    DefaultAmmunition* GetAmmunition() const { return _ammunition.Get(); }
    void SetAmmunition(DefaultAmmunition* ammunition);
    Effects* GetEffects() const { return _effects.Get(); }
    void SetEffects(Effects* effects);
    Damageable* GetDamageable() const { return _damageable.Get(); }
    void SetDamageable(Damageable* damageable);
    Death* GetDeath() const { return _death.Get(); }
    void SetDeath(Death* death);
    Switchable* GetSwitchable() const { return _switchable.Get(); }
    void SetSwitchable(Switchable* switchable);
    VictoryState* GetVictoryState() const { return _victoryState.Get(); }
    void SetVictoryState(VictoryState* state);
    CharacterAnimator* GetCharacterAnimator() const { return _characterAnimator.Get(); }
    void SetCharacterAnimator(CharacterAnimator* animator);
    Equipment* GetEquipment() const { return _equipment.Get(); }
    void SetEquipment(Equipment* equipment);
    FightingState* GetFightingState() const { return _fightingState.Get(); }
    void SetFightingState(FightingState* state);

    // Finds the sibling components (the victory state in a child object) and builds the state
    // machine's map.
    void InitializeComponents();

    // Joins the level: remembers the two phases, resets the fighter, and listens to its death, to
    // the end of the level build (reset) and to the begin of the main phase (ride on).
    void Initialize(MainPhase* move, LevelBuilderPhase* reset);
    // Puts the fighter at the start of the level path, within the level's sideways limits.
    void Initialize(Engine::PathSpline* path, float min, float max);

    // Idle, with default hit points.
    void Reset();
    void Idle();
    void Die();
    void LevelBoss();
    void Tap();
    // The death handler.
    void Check();
    // Rides on; a dead fighter whose fight was interrupted (a revive) begins that fight again.
    void Move();
    void Fight(Monster* enemy, float delay, Callback onDeath, CameraState state);
    // Celebrates once: a second call while celebrating changes nothing.
    void Victory(bool rotateCamera, bool transition);
    // An obstacle: the hit, then the slow-down.
    void Collide(int damage, float slow);
    void JumpAnimation();
    void AttackAnimation(bool isRiding);

    // How many times the boss state was asked for.
    int LevelBossCalls() const { return _levelBossCalls; }

    void OnCreated() override;
    void OnDisabled() override;

private:
    void FindComponents();
    void Unsubscribe();
    template <typename T> void SetState();

    Engine::Ref<Engine::SceneObject> _target;
    Engine::Ref<States> _states;
    Engine::Ref<Mover> _mover;
    Engine::Ref<Health> _health;
    Engine::Ref<DefaultAmmunition> _ammunition;
    Engine::Ref<Effects> _effects;
    Engine::Ref<Damageable> _damageable;
    Engine::Ref<Death> _death;
    Engine::Ref<Switchable> _switchable;
    Engine::Ref<VictoryState> _victoryState;
    Engine::Ref<CharacterAnimator> _characterAnimator;
    Engine::Ref<Equipment> _equipment;
    Engine::Ref<FightingState> _fightingState;

    Engine::Ref<MainPhase> _move;
    Engine::Ref<LevelBuilderPhase> _reset;

    Engine::Ref<Death> _subscribedDeath;
    Engine::Subscription _deathSubscription;
    Engine::Ref<LevelBuilderPhase> _subscribedReset;
    Engine::Subscription _resetSubscription;
    Engine::Ref<MainPhase> _subscribedMove;
    Engine::Subscription _moveSubscription;

    int _levelBossCalls = 0;
};

} // namespace Morvane
