#pragma once
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace Engine {
class SceneObject;
class Template;
} // namespace Engine

namespace Morvane {

class Bullet;
class Damageable;
class Equipment;
class Weapon;

// One lane of a weapon's barrel: where its bullets leave from, whether they aim at the target,
// and how far the lane steps sideways after every volley.
class FireGroup {
public:
    FireGroup() = default;
    FireGroup(bool target, float speed) : _target(target), _speed(speed) {}

    bool AimsAtTarget() const { return _target; }
    float Speed() const { return _speed; }

    // Where this group's bullets start, in the scene.
    glm::vec3 Current{0.0f};

    // One bullet from the equipment's ammunition; nothing when it gives none.
    void Fire(Equipment& equipment);
    // One pooled copy of `bullet`.
    void FireSpecific(const Engine::Template& bullet);
    // One sideways step, wrapping round to the other end of the barrel.
    void Move();

private:
    friend class Weapon;
    void Launch(Bullet& bullet) const;

    bool _target = false;
    float _speed = 5.0f;
    Weapon* _weapon = nullptr; // the weapon that laid this group out; set by it
};

// How a fighter shoots: fire groups spread evenly across the barrel, one shot per group in turn,
// a reload pause, a sideways shift, and again. Designer data plus the state of its user: each
// fighter's Equipment keeps a weapon of its own (a copy of the designer's), so that every fighter
// fires at its own target.
class Weapon {
public:
    Weapon() = default;
    Weapon(const Weapon& other) { *this = other; }
    Weapon& operator=(const Weapon& other);

    // --- designer data
    void SetGroups(std::vector<FireGroup> groups);
    void SetFireRate(float seconds) { _fireRate = seconds; }
    void SetReloadDuration(const glm::vec2& range) { _reloadDuration = range; }
    void SetFrom(float extent) { _from = extent; }
    void SetTo(float extent) { _to = extent; }
    void SetUpdateBarrel(bool update) { _updateBarrel = update; }

    std::vector<FireGroup>& Groups() { return _groups; }
    const std::vector<FireGroup>& Groups() const { return _groups; }
    float FireRate() const { return _fireRate; }
    const glm::vec2& ReloadDuration() const { return _reloadDuration; }
    float From() const { return _from; }
    float To() const { return _to; }
    bool UpdateBarrel() const { return _updateBarrel; }

    // --- state of its user
    glm::vec3 Center{0.0f};
    glm::vec3 Min{0.0f};
    glm::vec3 Max{0.0f};
    Engine::SceneObject* Target() const { return _target.Get(); }
    Engine::SceneObject* Barrel() const { return _barrel.Get(); }
    // The shooter's own Damageable, never hurt by its bullets.
    Damageable* GetDamageable() const { return _damageable.Get(); }
    Equipment* GetEquipment() const { return _equipment.Get(); }
    // The running firing routine, none when stopped (kept by the Equipment that runs it).
    Engine::RoutineId Routine;

    // Stores the four and lays the barrel out.
    void Initialize(Engine::SceneObject* target, Engine::SceneObject* barrel, Damageable* damageable,
                    Equipment* equipment);
    // Spreads the groups over the barrel span, each at the centre of its equal slot, left to right.
    void RecalculateBarrel();

    // The first group fires one bullet from the equipment's ammunition (a tap-battle shot).
    void Fire();
    // The first group fires one pooled copy of `bullet` (the capture shot).
    void FireSpecific(const Engine::Template& bullet);

    // The firing routine, run until stopped by the Equipment it is started on: each group fires
    // in turn with the fire rate between shots, then a reload pause, a sideways step, one frame.
    Engine::Routine Firing();

    // The barrel's right direction (+X without a barrel).
    glm::vec3 Right() const;

private:
    friend class FireGroup;

    std::vector<FireGroup> _groups;
    float _fireRate = 0.2f;
    glm::vec2 _reloadDuration{1.0f, 1.0f};
    float _from = 4.0f;
    float _to = 4.0f;
    bool _updateBarrel = false;

    Engine::Ref<Engine::SceneObject> _target;
    Engine::Ref<Engine::SceneObject> _barrel;
    Engine::Ref<Damageable> _damageable;
    Engine::Ref<Equipment> _equipment;
};

} // namespace Morvane
