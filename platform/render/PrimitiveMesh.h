#pragma once
#include "platform/render/MeshShape.h"

#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace Engine {

// Triangle lists of the unit primitives the scene renderer draws: every solid fits the box
// -0.5..0.5 (the plane is the unit square at y = 0). Triangles are independent (three positions
// each, no sharing), and each is wound counter-clockwise seen from outside by the usual right-hand
// rule: (b - a) x (c - a) points out of the solid. The world and camera are left-handed, so that
// winding shows clockwise on screen (draw with GL_CW front faces). The plane has both sides. A
// capsule is drawn as a cylinder and two spheres, so it has no mesh of its own (Triangles gives
// the cylinder's).
//
// Normals(kind) runs alongside Triangles(kind), one unit normal per vertex: round surfaces carry
// the smooth solid's normal (so a sphere shades round, not faceted), flat faces their own.
class PrimitiveMesh {
public:
    // Segments around the round solids; rings from pole to pole of the sphere.
    static constexpr int kSegments = 32;
    static constexpr int kRings = 16;
    // The rounded box: radius of its edges, and steps across each rounded edge.
    static constexpr float kBevel = 0.14f;
    static constexpr int kBevelSteps = 3;

    static std::span<const glm::vec3> Triangles(MeshKind kind);
    static std::span<const glm::vec3> Normals(MeshKind kind);

private:
    struct Mesh {
        std::vector<glm::vec3> positions;
        std::vector<glm::vec3> normals;
    };
    static const Mesh& Of(MeshKind kind);
    static Mesh Box();
    static Mesh RoundedBox();
    static Mesh Sphere();
    static Mesh Cylinder();
    static Mesh Cone();
    static Mesh Plane();
};

} // namespace Engine
