/*
 * Finds or creates the pool for a template id and passes ReturnAll on to the pools. The vector
 * owns them in creation order, and the map holds plain pointers for lookup by id. TryCreate fills
 * both together.
 */
#include "flow/ObjectPools.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"

namespace Morvane {

ObjectPool& ObjectPools::TryCreate(std::uint32_t identity) {
    if (ObjectPool* found = Find(identity)) return *found;
    _pools.push_back(std::make_unique<ObjectPool>(_scene, identity));
    ObjectPool& pool = *_pools.back();
    // This pointer survives growth of the vector, which moves the unique_ptr but not the pool.
    _idDictionary.emplace(identity, &pool);
    return pool;
}

ObjectPool& ObjectPools::Get(const Engine::Template& prefab) {
    ObjectPool& pool = TryCreate(prefab.Id());
    pool.SetPrefab(prefab);
    return pool;
}

ObjectPool* ObjectPools::Get(const Poolable& copy) {
    const std::uint32_t identity = copy.GetIdentity();
    if (identity == 0) return nullptr; // placed in the scene by hand, not made from a template
    return &TryCreate(identity);
}

ObjectPool* ObjectPools::Find(std::uint32_t identity) const {
    const auto found = _idDictionary.find(identity);
    return found == _idDictionary.end() ? nullptr : found->second;
}

void ObjectPools::ReturnAll() {
    // The size is read again each turn, so a pool added during a return is still reached.
    for (std::size_t i = 0; i < _pools.size(); ++i)
        _pools[i]->ReturnAll();
}

void ObjectPools::ReturnAll(std::type_index except) {
    for (std::size_t i = 0; i < _pools.size(); ++i)
        _pools[i]->ReturnAll(except);
}

} // namespace Morvane
