#pragma once
#include "platform/core/Component.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace Engine {

// The simple solid a renderer draws its object as, until the game has real meshes. A rounded box
// is a box with rounded edges; a cone stands along Y with its tip up.
enum class MeshKind : std::uint8_t { Box, Sphere, Capsule, Cylinder, Plane, RoundedBox, Cone };

// What an object with a Renderer looks like: a primitive of `size` (its extents along the
// object's local X, Y, Z, before the object's own scale) centred at `center` in local space.
// Cylinders, cones and capsules stand along local Y with the diameter taken from X and Z; a plane lies
// flat in X-Z facing +Y and ignores size.y. An object with a Renderer and no MeshShape draws as a
// unit box.
class MeshShape : public Component {
public:
    MeshShape() = default;
    explicit MeshShape(MeshKind kind, const glm::vec3& size = glm::vec3(1.0f),
                       const glm::vec3& center = glm::vec3(0.0f))
        : kind(kind), size(size), center(center) {}

    MeshKind kind = MeshKind::Box;
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};
};

} // namespace Engine
