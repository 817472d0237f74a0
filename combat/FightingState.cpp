/*
 * Runs the rider's side of a fight, from taking aim to ceasing fire. Initialize must come first:
 * it stores the enemy, delay, callback and camera state that OnStateStart and the later steps
 * read. OnStateStart listens for the rider's death and waits out the delay, after which Begin
 * either starts automatic fire or opens the fight to taps. Tick then steers or fires, late update
 * keeps the body aimed, and End undoes all of it. The flags _movementBegan and _shootingBegan tell
 * these steps how far the fight has come.
 */
#include "combat/FightingState.h"

#include "combat/CharacterAnimator.h"
#include "combat/Damageable.h"
#include "combat/Death.h"
#include "combat/Equipment.h"
#include "combat/Monster.h"
#include "flow/TouchInput.h"
#include "flow/WaitTime.h"
#include "movement/DefaultCamera.h"
#include "movement/Followable.h"
#include "movement/Mover.h"
#include "platform/core/SceneObject.h"

#include <utility>

namespace Morvane {

// A Death set during a fight is listened to only from the next OnStateStart; until then the
// subscription stays with the old one.
void FightingState::SetDeath(Death* death) {
    _death = death;
}
void FightingState::SetEquipment(Equipment* equipment) {
    _equipment = equipment;
}
void FightingState::SetAnimator(CharacterAnimator* animator) {
    _animator = animator;
}
void FightingState::SetWaitTime(WaitTime* waitTime) {
    _waitTime = waitTime;
}
void FightingState::SetMover(Mover* mover) {
    _mover = mover;
}
void FightingState::SetDamageable(Damageable* damageable) {
    _damageable = damageable;
}

void FightingState::OnCreated() {
    Engine::SceneObject& object = Object();
    if (!_death) _death = object.GetComponent<Death>();
    if (!_equipment) _equipment = object.GetComponent<Equipment>();
    if (!_animator) _animator = object.GetComponent<CharacterAnimator>();
    if (!_waitTime) _waitTime = object.GetComponent<WaitTime>();
    if (!_mover) _mover = object.GetComponent<Mover>();
    if (!_damageable) _damageable = object.GetComponent<Damageable>();
    // The rider's camera views keep the monster of each fight in sight.
    if (Followable* followable = object.GetComponent<Followable>()) {
        _onTargetFound.Add(
            [followable = Engine::Ref<Followable>(followable)](Monster* monster) {
                if (Followable* view = followable.Get(); view && monster)
                    view->SetFightingLookPosition(monster->Object());
            },
            this);
    }
}

void FightingState::Initialize(Monster* enemy, float delay, Callback onDefeat, CameraState state) {
    State = state;
    _delay = delay;
    Enemy = enemy;
    // Raised once State and Enemy are set, so listeners read the new fight, and before the camera
    // switches, so the rider's view already has its look position.
    _onTargetFound.Raise(enemy);
    _onDefeat = std::move(onDefeat);
    if (DefaultCamera* camera = DefaultCamera::Instance()) camera->SetState(state);
}

void FightingState::OnStateStart() {
    _shootingBegan = false;
    // A start without an End in between would otherwise leave two subscriptions, and one death
    // would call the encounter back twice.
    if (Death* old = _subscribedDeath.Get()) old->OnDeath().Remove(_deathSubscription);
    if (Death* death = _death.Get()) {
        _subscribedDeath = death;
        _deathSubscription = death->OnDeath().Add([this] { Defeat(); }, this);
    }
    if (CharacterAnimator* animator = _animator.Get()) animator->Fight();
    // Must be set before the wait begins: Begin returns early without it, and with no WaitTime it
    // is called right here, with no delay at all.
    _movementBegan = true;
    _onBegin.Raise(*this);
    const auto begin = [self = Engine::Ref<FightingState>(this)] {
        if (FightingState* state = self.Get()) state->Begin();
    };
    if (WaitTime* wait = _waitTime.Get())
        wait->Begin(_delay, begin);
    else
        begin();
}

void FightingState::Begin() {
    // The rider shares its delay component with the roster swap; a start that comes after the
    // state was left (or replaced by a new fight) must not arm a rider that is no longer fighting.
    if (!_movementBegan) return;
    if (Damageable* damageable = _damageable.Get()) damageable->Fighting = true;
    Monster* enemy = Enemy.Get();
    Engine::SceneObject* target = enemy ? enemy->Target() : nullptr;
    Equipment* equipment = _equipment.Get();
    // Every state but EnemyTap fires by routine and returns here, so _shootingBegan is never set
    // outside tap battles.
    if (State != CameraState::EnemyTap) {
        if (equipment) equipment->Begin(target);
        if (CharacterAnimator* animator = _animator.Get()) animator->Fire();
        return;
    }
    // Only aims the weapon; the shots come from Tick. Taps are accepted last, once the target is
    // set and listeners have been told.
    if (equipment) equipment->Initialize(target);
    _onTapFightBegin.Raise(enemy);
    _shootingBegan = true;
}

bool FightingState::Tapped() const {
    // When a TouchInput exists its answer is final; the mouse button counts only without one.
    if (const TouchInput* touch = TouchInput::Instance()) return touch->Tapped();
    return GetInput().GetKeyDown(Engine::Key::Mouse0);
}

void FightingState::Tick() {
    if (State != CameraState::EnemyTap) {
        if (Mover* mover = _mover.Get()) mover->Side(true);
        return;
    }
    // Taps made during the start delay fire nothing and are not kept for later.
    if (_shootingBegan && Tapped())
        if (Equipment* equipment = _equipment.Get()) equipment->Fire();
}

void FightingState::OnLateUpdate() {
    if (_movementBegan && State != CameraState::TapRoad) Aim();
}

void FightingState::Aim() {
    Engine::SceneObject* body = _body.Get();
    const Monster* enemy = Enemy.Get();
    if (!body || !enemy) return;
    const Engine::SceneObject* barrel = _barrel.Get();
    const glm::vec3 from = barrel ? barrel->Position() : body->Position();
    // Measured from the barrel but applied at the body, so the body turns parallel to the line of
    // fire. With the body at the origin, the barrel at x = 1 and the monster at (1, 0, 10), it
    // looks toward (0, 0, 10), not at the monster itself.
    glm::vec3 v = enemy->Object().Position() - from;
    v.y = 0.0f;
    // A monster straight above or below the barrel gives no direction on the ground: keep facing.
    if (v.x * v.x + v.z * v.z <= 1e-12f) return;
    body->LookAt(body->Position() + v);
    // LookAt sets the facing afresh each frame, so these turns do not add up over time. The
    // defaults, 90 and 90 degrees about y, make a half turn.
    body->Rotate(_directionOne, _amountOne);
    body->Rotate(_directionTwo, _amountTwo);
}

void FightingState::End() {
    if (Damageable* damageable = _damageable.Get()) damageable->Fighting = false;
    if (Equipment* equipment = _equipment.Get()) equipment->Stop();
    // Removed from the Death that was subscribed to, which need not be the current _death.
    if (Death* death = _subscribedDeath.Get()) death->OnDeath().Remove(_deathSubscription);
    _subscribedDeath = nullptr;
    _deathSubscription = {};
    // Also turns a delayed Begin that is still pending into a no-op.
    _movementBegan = false;
    if (CharacterAnimator* animator = _animator.Get()) animator->StopFire();
    _onEnd.Raise(*this);
    _shootingBegan = false;
    // Raised after every fight, not only tap battles. Enemy, Fighting and the callback are left as
    // they are, so the same fight can be taken up again.
    _onTapFightEnd.Raise(Enemy.Get());
}

// Does not leave the state itself; what follows a death is up to the callback, and without one
// nothing happens.
void FightingState::Defeat() {
    if (_onDefeat) {
        // Copied first: the callback may begin a new fight, which replaces the stored one.
        Callback onDefeat = _onDefeat;
        onDefeat();
    }
}

} // namespace Morvane
