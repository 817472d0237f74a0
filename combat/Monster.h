#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <functional>

namespace Engine {
class SceneObject;
}

namespace Morvane {

class Character;
class Damageable;
class Death;
class Equipment;
class Health;
class MonsterEncounter;

// What an encounter needs of a monster: it fights a rider (calling back when it is defeated),
// stops, and shows whether it is already unlocked. A monster can be hit from its creation on.
class Monster : public Engine::Component {
public:
    using Callback = std::function<void()>;

    // --- editor data: the point the rider's weapon aims at (its own object when not set).
    void SetTarget(Engine::SceneObject* target);
    Engine::SceneObject* Target() const;

    // The sibling components, found when created.
    Health* GetHealth() const { return _health.Get(); }
    Death* GetDeath() const { return _death.Get(); }
    Equipment* GetEquipment() const { return _equipment.Get(); }
    // The encounter the monster belongs to: on the same object, else the nearest in its parents.
    MonsterEncounter* GetEncounter() const { return _encounter.Get(); }
    Damageable* GetDamageable() const { return _damageable.Get(); }

    virtual void Fight(Character& character, float delay, Callback onDefeat) = 0;
    virtual void Stop() = 0;
    virtual void UpdatePole(bool unlocked) = 0;

    void OnCreated() override;

private:
    Engine::Ref<Engine::SceneObject> _target;
    Engine::Ref<Health> _health;
    Engine::Ref<Death> _death;
    Engine::Ref<Equipment> _equipment;
    Engine::Ref<MonsterEncounter> _encounter;
    Engine::Ref<Damageable> _damageable;
};

} // namespace Morvane
