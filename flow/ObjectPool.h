#pragma once
#include "flow/Poolable.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <typeindex>
#include <vector>

namespace Engine {
class Scene;
class Template;
} // namespace Engine

namespace Morvane {

// Something whose handed-out objects can all be taken back at once.
class IReturnablePool {
public:
    virtual ~IReturnablePool() = default;
    virtual void ReturnAll() = 0;
};

// The copies of one template. Hidden copies wait on a stack (the last returned goes out first);
// handed-out copies are listed in hand-out order. Copies are never destroyed by the pool. Once
// `Limit` copies exist, a request recycles the copy handed out most recently.
//
// Copies live in the scene, so something else may still destroy one (its parent going away, for
// instance); the pool then forgets it and may make a new one in its place.
class ObjectPool : public IReturnablePool {
public:
    ObjectPool(Engine::Scene& scene, std::uint32_t identity);

    // The recipe copies are made from. A pool that first met one of its copies (a copy made
    // outside it, then returned) learns its recipe at the first request that names it.
    void SetPrefab(const Engine::Template& prefab);
    std::uint32_t Identity() const { return _identity; }

    // Hands out a copy, active, as T; none when no copy can be had (no recipe, a recipe without a
    // Poolable on its root) or when the copy is not a T (then it stays in the pool).
    template <typename T> T* Get() {
        Poolable* copy = GetPoolable();
        if (!copy) return nullptr;
        T* typed = dynamic_cast<T*>(copy);
        if (!typed) Return(*copy);
        return typed;
    }
    // Get, then attach under `parent`; `reset` zeroes the local position and rotation and makes
    // the local scale one; finally the copy is made active or inactive as `active` says. An
    // inactive copy still counts as handed out.
    template <typename T> T* Get(Engine::SceneObject* parent, bool reset, bool active) {
        T* typed = Get<T>();
        if (typed) Place(typed->Object(), parent, reset, active);
        return typed;
    }

    void Add();
    void Add(int amount);
    void Return(Poolable& copy);
    void ReturnAll() override;
    // ReturnAll, unless the template's Poolable is exactly of type `except`.
    void ReturnAll(std::type_index except);
    template <typename Except> void ReturnAllExcept() { ReturnAll(std::type_index(typeid(Except))); }
    bool Available() const { return !_available.empty(); }

    int Count() const { return _count; }
    std::size_t AvailableCount() const { return _available.size(); }
    std::size_t HandedOutCount() const { return _unavailable.size(); }
    // The handed-out copies in hand-out order (dead ones read as none).
    const std::vector<Engine::Ref<Poolable>>& HandedOut() const { return _unavailable; }

private:
    Poolable* GetPoolable();
    Poolable* Instantiate();
    void Track(Poolable& copy);
    void ForgetDead();
    static void Place(Engine::SceneObject& object, Engine::SceneObject* parent, bool reset, bool active);

    Engine::Scene& _scene;
    std::uint32_t _identity;
    const Engine::Template* _prefab = nullptr;
    int _limit = Poolable::DEFAULT_LIMIT;       // learnt from the first copy
    std::type_index _prefabType = typeid(void); // the run-time type of the template's Poolable
    static constexpr std::size_t kReserved = 16;
    std::vector<Engine::Ref<Poolable>> _available;
    std::vector<Engine::Ref<Poolable>> _unavailable;
    int _count = 0;
};

} // namespace Morvane
