#pragma once
#include "flow/ObjectPool.h"
#include "platform/core/Scene.h"

#include <cstdint>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace Morvane {

// The registry of pools, one per template, made on first use and kept for the scene's lifetime.
// It lives in the scene rather than in a global, so that copies never outlive the pool that
// tracks them (and a new scene, as in every test, starts with no pools).
class ObjectPools : public Engine::SceneService {
public:
    explicit ObjectPools(Engine::Scene& scene) : _scene(scene) {}

    static ObjectPools& Of(Engine::Scene& scene) { return scene.Service<ObjectPools>(); }

    // The pool of a template, made on first request.
    ObjectPool& Get(const Engine::Template& prefab);
    // The pool a copy belongs to, made on first request; none for an object not made from a
    // template.
    ObjectPool* Get(const Poolable& copy);
    ObjectPool* Find(std::uint32_t identity) const;

    // Shorthands for hand-outs from a template's pool.
    template <typename T> T* Take(const Engine::Template& prefab) { return Get(prefab).Get<T>(); }
    template <typename T>
    T* Take(const Engine::Template& prefab, Engine::SceneObject* parent, bool reset, bool active) {
        return Get(prefab).Get<T>(parent, reset, active);
    }

    // Every pool, in creation order.
    void ReturnAll();
    void ReturnAll(std::type_index except);
    template <typename Except> void ReturnAllExcept() { ReturnAll(std::type_index(typeid(Except))); }

    std::size_t PoolCount() const { return _pools.size(); }

private:
    ObjectPool& TryCreate(std::uint32_t identity);

    Engine::Scene& _scene;
    std::map<std::uint32_t, ObjectPool*> _idDictionary;
    std::vector<std::unique_ptr<ObjectPool>> _pools;
};

} // namespace Morvane
