#pragma once
#include "platform/core/Component.h"

#include <glm/vec2.hpp>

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

    // The ground height found under the caster, and where it was looked up, so that a caster that
    // stands still does not search the road again every frame.
    glm::vec2 groundAt{1e30f};
    float groundHeight = 0.0f;
};

} // namespace Engine
