#pragma once
#include "combat/Ammunition.h"
#include "platform/core/Event.h"

#include <climits>
#include <cstddef>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {
class Template;
}

namespace Morvane {

// A count of one kind of bullet: limited (counted down per shot) or endless.
class Ammo {
    const Engine::Template* _bullet;

public:
    static constexpr int MAX = INT_MAX;

    // Limited, starting with `remaining` bullets.
    Ammo(const Engine::Template* bullet, int remaining)
        : _bullet(bullet), Remaining(remaining), Infinite(false) {}
    // Endless: the count starts at the maximum.
    Ammo(const Engine::Template* bullet, bool infinite)
        : _bullet(bullet), Remaining(MAX), Infinite(infinite) {}

    const Engine::Template* Prefab() const { return _bullet; }
    bool Available() const { return Infinite || Remaining > 0; }

    int Remaining;
    bool Infinite;
};

// A rider's ammunition: limited special bullets (picked up on the course) are spent first, in
// their order of preference, and the endless default bullet takes over when they run out. Counts
// are kept per bullet type, the run-time type of each template's Bullet.
class DefaultAmmunition : public Ammunition {
public:
    // --- designer data (before the component is created)
    void SetDefault(const Engine::Template* bullet) { _default = bullet; }
    void SetPriority(std::vector<const Engine::Template*> bullets) { _priority = std::move(bullets); }

    // Builds the counts once: every priority bullet limited at 0, then the default endless.
    void Initialize();
    // The roster swap: Initialize, then the first entry takes over the other's first count.
    void Initialize(const DefaultAmmunition& other);

    // The first available bullet in order of preference, one count spent; none when nothing is
    // available. Raises OnAmmunitionUsed, then OnUpdated.
    Bullet* Get() override;

    // Adds to the count of a bullet type (clamped to 0..MAX); an unknown type is reported.
    void Add(std::type_index type, int amount);
    template <typename T> void Add(int amount) { Add(std::type_index(typeid(T)), amount); }

    // About the first entry in order of preference (the weapon ammunition display reads these).
    bool PriorityAvailable() const;
    int GetPriorityAmount() const;

    // The count kept for a bullet type, or none.
    const Ammo* Find(std::type_index type) const;
    template <typename T> const Ammo* Find() const { return Find(std::type_index(typeid(T))); }
    const std::vector<Ammo>& PriorityList() const { return _priorityList; }

    // Raised after every change of a count.
    Engine::Event<>& OnUpdated() { return _onUpdated; }

    void OnCreated() override { Initialize(); }

private:
    void AddEntry(const Engine::Template* bullet, bool endless);

    const Engine::Template* _default = nullptr; // assets: live for the whole run
    std::vector<const Engine::Template*> _priority;
    std::vector<std::pair<std::type_index, std::size_t>> _dictionary; // type -> position in the list
    std::vector<Ammo> _priorityList;
    bool _initialized = false;
    Engine::Event<> _onUpdated;
};

} // namespace Morvane
