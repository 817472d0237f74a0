#pragma once
#include "platform/render/MeshShape.h"

#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace Engine {

// Triangle lists of the unit primitives the scene renderer draws: every solid fits the box
// -0.5..0.5 (the plane is the unit square at y = 0). Triangles are independent (three positions
// each, no sharing), so flat shading needs no normals, and each is wound counter-clockwise seen
// from outside by the usual right-hand rule: (b - a) x (c - a) points out of the solid. The world
// and camera are left-handed, so that winding shows clockwise on screen (draw with GL_CW front
// faces). The plane has both sides. A capsule is drawn as a cylinder and two spheres, so it has
// no mesh of its own (Triangles gives the cylinder's).
class PrimitiveMesh {
public:
    // Segments around the sphere and cylinder; rings from pole to pole of the sphere.
    static constexpr int kSegments = 20;
    static constexpr int kRings = 10;

    static std::span<const glm::vec3> Triangles(MeshKind kind);

private:
    static std::vector<glm::vec3> Box();
    static std::vector<glm::vec3> Sphere();
    static std::vector<glm::vec3> Cylinder();
    static std::vector<glm::vec3> Plane();
};

} // namespace Engine
