/*
 * Sends a copy's return requests to the pool registered under its identity in its scene.
 */
#include "flow/Poolable.h"

#include "flow/ObjectPools.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

std::uint32_t Poolable::GetIdentity() const {
    return _initialized ? _identity : Object().TemplateId();
}

void Poolable::Initialize(std::uint32_t identity) {
    _identity = identity;
    _initialized = true;
}

void Poolable::Return() {
    // An identity of 0 yields no pool, and the call then does nothing.
    if (ObjectPool* pool = ObjectPools::Of(GetScene()).Get(*this)) pool->Return(*this);
}

void Poolable::ReturnAll() {
    if (ObjectPool* pool = ObjectPools::Of(GetScene()).Get(*this)) pool->ReturnAll();
}

} // namespace Morvane
