#include "combat/DefaultAmmunition.h"

#include "combat/Bullet.h"
#include "flow/Debugger.h"
#include "flow/ObjectPools.h"
#include "flow/TypeName.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace Morvane {

namespace {
int ClampCount(std::int64_t count) {
    return static_cast<int>(std::clamp<std::int64_t>(count, 0, Ammo::MAX));
}
} // namespace

void DefaultAmmunition::Initialize() {
    if (_initialized) return;
    _initialized = true;
    for (const Engine::Template* bullet : _priority)
        AddEntry(bullet, false);
    AddEntry(_default, true);
}

void DefaultAmmunition::AddEntry(const Engine::Template* bullet, bool endless) {
    if (!bullet) return;
    // The count is kept by the bullet's run-time type, which only a copy can tell: one is taken
    // from the template's pool (which makes the pool's first copy, as the first shot would) and
    // given back at once.
    ObjectPool& pool = ObjectPools::Of(GetScene()).Get(*bullet);
    Bullet* probe = pool.Get<Bullet>();
    if (!probe) {
        Debugger::Logger<WarningLogger>().Log(
            "Default Ammunition Template Is Not A Bullet :: " + bullet->Name() + ". Must Fix.", &Object());
        return;
    }
    const std::type_index type(typeid(*probe));
    pool.Return(*probe);
    if (Find(type)) {
        // The type is the key: a second template of the same kind would never be used.
        Debugger::Logger<WarningLogger>().Log(
            "Default Ammunition Contains A Bullet Type Twice :: " + TypeName(type) + ". Must Fix.",
            &Object());
        return;
    }
    _dictionary.emplace_back(type, _priorityList.size());
    if (endless)
        _priorityList.emplace_back(bullet, true);
    else
        _priorityList.emplace_back(bullet, 0);
}

void DefaultAmmunition::Initialize(const DefaultAmmunition& other) {
    Initialize();
    if (_priorityList.empty()) return;
    // Only special bullets travel with the rider: an endless first entry means the other rider
    // had none, so a limited first entry here starts empty rather than with the endless count.
    const Ammo* theirs = other._priorityList.empty() ? nullptr : &other._priorityList.front();
    Ammo& ours = _priorityList.front();
    const int carried = theirs && !theirs->Infinite ? theirs->Remaining : 0;
    if (!ours.Infinite || (theirs && !theirs->Infinite)) ours.Remaining = ClampCount(carried);
    _onUpdated.Raise();
}

Bullet* DefaultAmmunition::Get() {
    for (Ammo& ammo : _priorityList) {
        if (!ammo.Available()) continue;
        Bullet* bullet = ObjectPools::Of(GetScene()).Take<Bullet>(*ammo.Prefab());
        if (!bullet) return nullptr;
        ammo.Remaining = std::max(0, ammo.Remaining - 1);
        InvokeAmmunitionUsed(*bullet);
        _onUpdated.Raise();
        return bullet;
    }
    return nullptr;
}

void DefaultAmmunition::Add(std::type_index type, int amount) {
    for (const auto& [key, index] : _dictionary) {
        if (key != type) continue;
        Ammo& ammo = _priorityList[index];
        ammo.Remaining = ClampCount(static_cast<std::int64_t>(ammo.Remaining) + amount);
        _onUpdated.Raise();
        return;
    }
    Debugger::Logger<WarningLogger>().Log(
        "Default Ammunition Doesn't Contain A Bullet :: " + TypeName(type) + ". Should Be Fixed.", &Object());
}

bool DefaultAmmunition::PriorityAvailable() const {
    return !_priorityList.empty() && _priorityList.front().Available();
}

int DefaultAmmunition::GetPriorityAmount() const {
    return _priorityList.empty() ? 0 : _priorityList.front().Remaining;
}

const Ammo* DefaultAmmunition::Find(std::type_index type) const {
    for (const auto& [key, index] : _dictionary)
        if (key == type) return &_priorityList[index];
    return nullptr;
}

} // namespace Morvane
