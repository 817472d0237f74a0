/*
 * Turns game events and calls from other code into state changes of one fighter. Initialize finds
 * the sibling components, builds the state map, resets the fighter and subscribes to its death,
 * the end of the level build and the begin of the main phase. Those events lead to Check, Reset
 * and Move, which switch states through the States component. Missing components are skipped, so a
 * partly equipped fighter still works with what it has.
 */
#include "combat/Character.h"

#include "combat/CharacterAnimator.h"
#include "combat/Damageable.h"
#include "combat/Death.h"
#include "combat/DefaultAmmunition.h"
#include "combat/DyingState.h"
#include "combat/Effects.h"
#include "combat/Equipment.h"
#include "combat/FightingState.h"
#include "combat/Health.h"
#include "combat/IdleState.h"
#include "combat/LevelBossState.h"
#include "combat/Monster.h"
#include "combat/MonsterEncounter.h"
#include "combat/MovementState.h"
#include "combat/Switchable.h"
#include "combat/TapState.h"
#include "combat/VictoryState.h"
#include "flow/MainPhase.h"
#include "flow/States.h"
#include "level/LevelBuilderPhase.h"
#include "movement/Mover.h"
#include "platform/core/SceneObject.h"

#include <spdlog/spdlog.h>
#include <typeinfo>

namespace Morvane {

Engine::SceneObject* Character::Target() const {
    if (Engine::SceneObject* target = _target.Get()) return target;
    return &Object();
}

void Character::OnCreated() {
    // Only the look-ups: the state machine's map is built when the fighter is set up, once its
    // state list is complete.
    FindComponents();
}

void Character::FindComponents() {
    Engine::SceneObject& object = Object();
    // Only empty references are filled, so a component given through a setter beforehand is kept
    // and the search can be repeated.
    if (!_fightingState) _fightingState = object.GetComponent<FightingState>();
    if (!_equipment) _equipment = object.GetComponent<Equipment>();
    if (!_characterAnimator) _characterAnimator = object.GetComponent<CharacterAnimator>();
    if (!_states) _states = object.GetComponent<States>();
    if (!_mover) _mover = object.GetComponent<Mover>();
    if (!_health) _health = object.GetComponent<Health>();
    if (!_ammunition) _ammunition = object.GetComponent<DefaultAmmunition>();
    if (!_effects) _effects = object.GetComponent<Effects>();
    if (!_damageable) _damageable = object.GetComponent<Damageable>();
    if (!_death) _death = object.GetComponent<Death>();
    if (!_switchable) _switchable = object.GetComponent<Switchable>();
    if (!_victoryState) _victoryState = object.GetComponentInChildren<VictoryState>(true);
}

void Character::InitializeComponents() {
    // Searched again because components may have been added since OnCreated.
    FindComponents();
    if (States* states = _states.Get()) states->Initialize();
}

template <typename T> void Character::SetState() {
    if (States* states = _states.Get()) states->SetState<T>();
}

void Character::Initialize(MainPhase* move, LevelBuilderPhase* reset) {
    _move = move;
    _reset = reset;
    InitializeComponents();
    // Needs the state map built just above, because Reset switches to IdleState.
    Reset();

    // A fighter set up again (the same copy placed twice) listens once, not twice.
    Unsubscribe();
    if (Death* death = _death.Get()) {
        // The source is stored with its subscription, so Unsubscribe reaches it even after
        // SetDeath or another Initialize changes _death, _reset or _move.
        _subscribedDeath = death;
        _deathSubscription = death->OnDeath().Add([this] { Check(); }, this);
    }
    if (LevelBuilderPhase* builder = _reset.Get()) {
        _subscribedReset = builder;
        _resetSubscription = builder->OnEnd().Add([this] { Reset(); }, this);
    }
    if (MainPhase* main = _move.Get()) {
        _subscribedMove = main;
        _moveSubscription = main->OnBegan().Add([this] { Move(); }, this);
    }
    // A flag left over from an earlier level would make Move take a dead fighter for one whose
    // fight was interrupted.
    if (FightingState* fighting = _fightingState.Get()) fighting->Fighting = false;
}

void Character::Initialize(Engine::PathSpline* path, float min, float max) {
    InitializeComponents();
    // Sets up only the path movement; the event subscriptions come from the other overload.
    if (Mover* mover = _mover.Get()) mover->Initialize(path, min, max);
}

void Character::OnDisabled() {
    // Enabling does not subscribe again, so a fighter that was disabled needs the phase overload
    // of Initialize before it hears these events.
    Unsubscribe();
}

void Character::Unsubscribe() {
    if (Death* death = _subscribedDeath.Get()) death->OnDeath().Remove(_deathSubscription);
    if (LevelBuilderPhase* builder = _subscribedReset.Get()) builder->OnEnd().Remove(_resetSubscription);
    if (MainPhase* main = _subscribedMove.Get()) main->OnBegan().Remove(_moveSubscription);
    // Cleared so that a second call finds nothing to remove; Initialize and OnDisabled can both
    // call this in either order.
    _subscribedDeath = nullptr;
    _subscribedReset = nullptr;
    _subscribedMove = nullptr;
    _deathSubscription = {};
    _resetSubscription = {};
    _moveSubscription = {};
}

void Character::Reset() {
    Idle();
    if (Health* health = _health.Get()) health->SetDefault();
}

void Character::Idle() {
    SetState<IdleState>();
}

void Character::Die() {
    SetState<DyingState>();
}

void Character::LevelBoss() {
    // Counts requests, so it rises even when there is no States component to switch.
    ++_levelBossCalls;
    SetState<LevelBossState>();
}

void Character::Tap() {
    SetState<TapState>();
}

void Character::Check() {
    Die();
}

void Character::Move() {
    FightingState* fighting = _fightingState.Get();
    const Death* death = _death.Get();
    const Health* health = _health.Get();
    // Either sign is enough: the Death flag, or hit points at 0 or below. A missing component
    // counts as not dead.
    const bool dead = (death && death->Dead()) || (health && health->Current() <= 0);
    if (dead && fighting && fighting->Fighting) {
        // A revive: the fight the death interrupted begins again. Without its encounter (the
        // level was rebuilt meanwhile) the fighter simply rides on.
        const Monster* enemy = fighting->Enemy.Get();
        if (MonsterEncounter* encounter = enemy ? enemy->GetEncounter() : nullptr) {
            // Returning here skips the lines below, which would clear Fighting and switch the
            // fighter to riding.
            encounter->Begin(*this);
            return;
        }
    }
    // Reached by a living fighter too, so a flag still set from a finished fight does not survive
    // into the ride.
    if (fighting) fighting->Fighting = false;
    SetState<MovementState>();
}

void Character::Fight(Monster* enemy, float delay, Callback onDeath, CameraState state) {
    // The enemy, delay, callback and camera state go in first, so they are in place when the state
    // starts.
    if (FightingState* fighting = _fightingState.Get())
        fighting->Initialize(enemy, delay, std::move(onDeath), state);
    SetState<FightingState>();
}

void Character::Victory(bool rotateCamera, bool transition) {
    States* states = _states.Get();
    if (!states) return;
    // Checked before the flags are written, so a repeated call cannot change RotateCamera or
    // Transition in the middle of the celebration.
    if (const State* current = states->Current(); current && typeid(*current) == typeid(VictoryState)) return;
    spdlog::info("Victory state");
    // The flags go to the state the machine will start.
    VictoryState* victory = states->Get<VictoryState>();
    // The child object's state is only a fallback for when the machine's map has no VictoryState.
    if (!victory) victory = _victoryState.Get();
    if (victory) {
        victory->RotateCamera = rotateCamera;
        victory->Transition = transition;
    }
    states->SetState<VictoryState>();
}

void Character::Collide(int damage, float slow) {
    // The fighter's own position serves as the hit point. The slow-down below does not depend on
    // the hit and applies even without a Damageable.
    if (Damageable* damageable = _damageable.Get()) damageable->Damage(damage, Object().Position());
    if (Mover* mover = _mover.Get()) mover->Slow(slow);
}

void Character::JumpAnimation() {
    if (CharacterAnimator* animator = _characterAnimator.Get()) animator->JumpAnimation();
}

void Character::AttackAnimation(bool isRiding) {
    if (CharacterAnimator* animator = _characterAnimator.Get()) animator->AttackAnimation(isRiding);
}

void Character::SetTarget(Engine::SceneObject* target) {
    _target = target;
}

void Character::SetStates(States* states) {
    _states = states;
}

void Character::SetMover(Mover* mover) {
    _mover = mover;
}

void Character::SetHealth(Health* health) {
    _health = health;
}

void Character::SetAmmunition(DefaultAmmunition* ammunition) {
    _ammunition = ammunition;
}

void Character::SetDamageable(Damageable* damageable) {
    _damageable = damageable;
}

void Character::SetDeath(Death* death) {
    // Move reads the new component at once, but the death event stays hooked to the old one until
    // the next Initialize with the phases.
    _death = death;
}

void Character::SetSwitchable(Switchable* switchable) {
    _switchable = switchable;
}

void Character::SetVictoryState(VictoryState* state) {
    // Victory prefers the state in the machine's map, so this one gets the flags only when the map
    // has none.
    _victoryState = state;
}

void Character::SetCharacterAnimator(CharacterAnimator* animator) {
    _characterAnimator = animator;
}

void Character::SetEquipment(Equipment* equipment) {
    _equipment = equipment;
}

void Character::SetFightingState(FightingState* state) {
    // Should be the same component the state machine holds: Fight hands its data to this one and
    // then asks the machine to start its FightingState.
    _fightingState = state;
}

void Character::SetEffects(Effects* effects) {
    _effects = effects;
}

} // namespace Morvane
