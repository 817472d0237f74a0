/*
 * Keeps the scene's list of casters in step as each one is enabled or disabled, dropping empty
 * references on both occasions.
 */
#include "platform/render/ShadowCaster.h"

#include <algorithm>

namespace Engine {

void ShadowCaster::OnEnabled() {
    auto& casters = GetScene().Service<ShadowCasters>()._casters;
    std::erase_if(casters, [](const Ref<ShadowCaster>& r) { return !r; });
    casters.emplace_back(*this);
}

void ShadowCaster::OnDisabled() {
    // Without a registry there is no list to leave.
    if (auto* registry = GetScene().FindService<ShadowCasters>())
        std::erase_if(registry->_casters,
                      [this](const Ref<ShadowCaster>& r) { return !r || r.Get() == this; });
}

} // namespace Engine
