/*
 * Gathers the components a monster shares with its encounter and its attackers. They are looked up
 * once, on creation; one that is missing leaves its handle empty and its getter returns null, so
 * callers have to check.
 */
#include "combat/Monster.h"

#include "combat/Damageable.h"
#include "combat/Death.h"
#include "combat/Equipment.h"
#include "combat/Health.h"
#include "combat/MonsterEncounter.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

Engine::SceneObject* Monster::Target() const {
    // The handle is read on each call, so the monster's own object also steps in once a set target
    // is gone.
    if (Engine::SceneObject* target = _target.Get()) return target;
    return &Object();
}

void Monster::OnCreated() {
    Engine::SceneObject& object = Object();
    _health = object.GetComponent<Health>();
    _death = object.GetComponent<Death>();
    _equipment = object.GetComponent<Equipment>();
    _encounter = object.GetComponent<MonsterEncounter>();
    if (!_encounter) _encounter = object.GetComponentInParent<MonsterEncounter>();
    _damageable = object.GetComponent<Damageable>();
    // A monster can be hit as soon as it exists, also during its fight's start delay.
    if (Damageable* damageable = _damageable.Get()) damageable->Fighting = true;
}

void Monster::SetTarget(Engine::SceneObject* target) {
    _target = target;
}

} // namespace Morvane
