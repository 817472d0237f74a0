/*
 * Fires volleys from lanes spread along a barrel. RecalculateBarrel works out the span and each
 * group's starting point, Firing loops over shots, reload and sideways step, and each shot ends in
 * FireGroup::Launch, which picks its direction. Groups reach the barrel, target and span through a
 * raw pointer to their weapon, so code that copies or replaces groups must point them at their new
 * owner.
 */
#include "combat/Weapon.h"

#include "combat/Bullet.h"
#include "combat/Damageable.h"
#include "combat/Equipment.h"
#include "flow/ObjectPools.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <glm/geometric.hpp>
#include <utility>

namespace Morvane {

// --- FireGroup

void FireGroup::Fire(Equipment& equipment) {
    if (Bullet* bullet = equipment.GetBullet()) Launch(*bullet);
}

void FireGroup::FireSpecific(const Engine::Template& bullet) {
    const Engine::SceneObject* barrel = _weapon ? _weapon->Barrel() : nullptr;
    if (!barrel) return;
    if (Bullet* copy = ObjectPools::Of(barrel->GetScene()).Take<Bullet>(bullet)) Launch(*copy);
}

void FireGroup::Launch(Bullet& bullet) const {
    const Engine::SceneObject* barrel = _weapon ? _weapon->Barrel() : nullptr;
    // Without a barrel the shot goes along +Z. An aiming group replaces this direction when its
    // weapon has a target.
    glm::vec3 direction = barrel ? barrel->Forward() : glm::vec3(0.0f, 0.0f, 1.0f);
    if (_target && _weapon) {
        if (const Engine::SceneObject* target = _weapon->Target()) {
            const glm::vec3 toTarget = target->Position() - Current;
            // A target standing exactly on the group gives no direction: keep the barrel's.
            if (glm::dot(toTarget, toTarget) > 0.0f) direction = glm::normalize(toTarget);
        }
    }
    bullet.Launch(Current, direction, _weapon ? _weapon->GetDamageable() : nullptr);
}

void FireGroup::Move() {
    if (_speed == 0.0f || !_weapon) return;
    const glm::vec3 right = _weapon->Right();
    // The step is a distance per volley, not per second. With a span of 4 either way and speed 5,
    // a lane at 0 moves to 5, which is 1 past the end, and re-enters at -4 + 1 = -3; the next step
    // takes it to 2.
    Current += right * _speed;
    const float distance = glm::distance(Current, _weapon->Center);
    if (_speed > 0.0f) {
        if (distance > _weapon->_to) Current = _weapon->Min + right * (distance - _weapon->_to);
    } else if (distance > _weapon->_from) {
        Current = _weapon->Max - right * (distance - _weapon->_from);
    }
}

// --- Weapon

Weapon& Weapon::operator=(const Weapon& other) {
    // Assigning a weapon to itself must not clear its running Routine. The copy constructor comes
    // through here too.
    if (this == &other) return *this;
    _groups = other._groups;
    _fireRate = other._fireRate;
    _reloadDuration = other._reloadDuration;
    _from = other._from;
    _to = other._to;
    _updateBarrel = other._updateBarrel;
    Center = other.Center;
    Min = other.Min;
    Max = other.Max;
    _target = other._target;
    _barrel = other._barrel;
    _damageable = other._damageable;
    _equipment = other._equipment;
    // A routine belongs to the weapon it was started for, never to a copy.
    Routine = {};
    // The copied groups still point at the other weapon and would fire from its barrel at its
    // target.
    for (FireGroup& group : _groups)
        group._weapon = this;
    return *this;
}

void Weapon::SetGroups(std::vector<FireGroup> groups) {
    _groups = std::move(groups);
    for (FireGroup& group : _groups)
        group._weapon = this;
}

void Weapon::Initialize(Engine::SceneObject* target, Engine::SceneObject* barrel, Damageable* damageable,
                        Equipment* equipment) {
    _target = target;
    _barrel = barrel;
    _damageable = damageable;
    _equipment = equipment;
    RecalculateBarrel();
}

glm::vec3 Weapon::Right() const {
    const Engine::SceneObject* barrel = _barrel.Get();
    return barrel ? barrel->Right() : glm::vec3(1.0f, 0.0f, 0.0f);
}

void Weapon::RecalculateBarrel() {
    const Engine::SceneObject* barrel = _barrel.Get();
    const glm::vec3 p = barrel ? barrel->Position() : glm::vec3(0.0f);
    const glm::vec3 r = Right();
    Center = p;
    Min = p - r * _from;
    Max = p + r * _to;
    for (FireGroup& group : _groups)
        group._weapon = this;
    // Leaves before the division by the group count; the span itself is already updated.
    if (_groups.empty()) return;
    const float spacing = glm::distance(Min, Max) / static_cast<float>(_groups.size());
    const glm::vec3 span = Max - Min;
    // With both extents 0 the span has no length and can't be normalized, so the barrel's right
    // stands in.
    const glm::vec3 d = glm::dot(span, span) > 0.0f ? glm::normalize(span) : r;
    // The end of slot i + 1, moved back by half a slot. Two groups on a span from -4 to 4 have
    // slots of 4 and start at -2 and 2.
    for (std::size_t i = 0; i < _groups.size(); ++i)
        _groups[i].Current = Min + d * (spacing * static_cast<float>(i + 1)) - r * (spacing * 0.5f);
}

void Weapon::Fire() {
    Equipment* equipment = _equipment.Get();
    if (_groups.empty() || !equipment) return;
    _groups.front().Fire(*equipment);
}

void Weapon::FireSpecific(const Engine::Template& bullet) {
    if (_groups.empty()) return;
    _groups.front().FireSpecific(bullet);
}

Engine::Routine Weapon::Firing() {
    for (;;) {
        // Follows a barrel that moves, but also puts the lanes back at their slot centres, undoing
        // the last sideways step. Otherwise the lanes keep their scene positions from the last
        // layout.
        if (_updateBarrel) RecalculateBarrel();
        for (std::size_t i = 0; i < _groups.size(); ++i) {
            if (Equipment* equipment = _equipment.Get()) _groups[i].Fire(*equipment);
            // Also waits after the last shot: three groups at 0.2 s take 0.6 s before the reload
            // begins. A rate of 0 fires the volley at once.
            if (_fireRate > 0.0f) co_await Engine::Wait(_fireRate);
        }
        const Engine::SceneObject* barrel = _barrel.Get();
        const float reload = barrel
                                 ? barrel->GetScene().GetRandom().Range(_reloadDuration.x, _reloadDuration.y)
                                 : _reloadDuration.x;
        co_await Engine::Wait(reload);
        for (FireGroup& group : _groups)
            group.Move();
        // Gives up the frame in each round, so the endless loop can't hold the game even with no
        // fire rate and no reload time.
        co_await Engine::NextFrame();
    }
}

} // namespace Morvane
