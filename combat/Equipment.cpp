/*
 * Holds a fighter's own copy of a weapon and runs its firing routine on this component. Begin aims
 * the weapon and starts the routine, while Initialize only aims it for shots fired through Fire.
 * The routine's handle lives inside the weapon, so every change of weapon goes through Stop first.
 */
#include "combat/Equipment.h"

#include "combat/Ammunition.h"
#include "combat/Damageable.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void Equipment::OnCreated() {
    Engine::SceneObject& object = Object();
    _damageable = object.GetComponent<Damageable>();
    if (!_ammunition) _ammunition = object.GetComponent<Ammunition>();
}

void Equipment::SetWeapon(const Weapon& weapon) {
    Stop();
    _weapon = weapon;
    // The copy brings along whatever Routine the source held; cleared, so that Firing is false and
    // Stop cannot act on a routine this component did not start.
    _weapon->Routine = {};
}

void Equipment::ClearWeapon() {
    Stop();
    _weapon.reset();
}

Engine::SceneObject* Equipment::Barrel() const {
    if (Engine::SceneObject* barrel = _barrel.Get()) return barrel;
    return &Object();
}

void Equipment::Begin(Engine::SceneObject* target) {
    if (!_weapon) return;
    Stop();
    // Aimed before the routine is started, so its first shot already has the target.
    _weapon->Initialize(target, Barrel(), _damageable.Get(), this);
    _weapon->Routine = StartRoutine(_weapon->Firing());
}

void Equipment::Initialize(Engine::SceneObject* target) {
    if (_weapon) _weapon->Initialize(target, Barrel(), _damageable.Get(), this);
}

void Equipment::Stop() {
    if (!_weapon || !_weapon->Routine) return;
    StopRoutine(_weapon->Routine);
    _weapon->Routine = {};
}

void Equipment::Fire() {
    if (_weapon) _weapon->Fire();
}

void Equipment::FireSpecific(const Engine::Template& bullet) {
    if (_weapon) _weapon->FireSpecific(bullet);
}

Bullet* Equipment::GetBullet() {
    Ammunition* ammunition = _ammunition.Get();
    return ammunition ? ammunition->Get() : nullptr;
}

void Equipment::SetBarrel(Engine::SceneObject* barrel) {
    _barrel = barrel;
}

void Equipment::SetAmmunition(Ammunition* ammunition) {
    _ammunition = ammunition;
}

} // namespace Morvane
