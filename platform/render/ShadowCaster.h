#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Scene.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <span>
#include <vector>

namespace Engine {

// Marks an object that casts a soft round shadow on the ground beneath it: an ellipse of
// `halfWidth` across the object's local X and `halfLength` along its local Z (both before the
// object's own scale), turned with the object's heading. BlobShadows draws it. A caster inside
// another caster's object (a rider on its mount) leaves the shadow to the outer one.
class ShadowCaster : public Component {
public:
    ShadowCaster() = default;
    ShadowCaster(float halfWidth, float halfLength) : halfWidth(halfWidth), halfLength(halfLength) {}

    float halfWidth = 0.5f;
    float halfLength = 0.5f;
    float darkness = 1.0f; // times the pass's own darkness

    void OnEnabled() override;
    void OnDisabled() override;

    // The ground height found under the caster, and where it was looked up, so that a caster that
    // stands still does not search the road again every frame.
    glm::vec2 groundAt{1e30f};
    float groundHeight = 0.0f;
    std::uint32_t groundOfRoads = 0; // the pass's roads it was found on: other roads, search again
};

// The scene's active and enabled casters, so that the shadow pass need not search every object.
class ShadowCasters : public SceneService {
public:
    explicit ShadowCasters(Scene&) {}
    std::span<const Ref<ShadowCaster>> Casters() const { return _casters; }

private:
    friend class ShadowCaster;
    std::vector<Ref<ShadowCaster>> _casters;
};

} // namespace Engine
