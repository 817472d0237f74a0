#include "platform/render/PrimitiveMesh.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace Engine {

namespace {
// Appends triangle a b c, turned if needed so its right-hand normal points away from `inside`.
void Outward(std::vector<glm::vec3>& out, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
             const glm::vec3& inside) {
    const glm::vec3 normal = glm::cross(b - a, c - a);
    if (glm::dot(normal, (a + b + c) / 3.0f - inside) >= 0.0f) {
        out.insert(out.end(), {a, b, c});
    } else {
        out.insert(out.end(), {a, c, b});
    }
}

void Quad(std::vector<glm::vec3>& out, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
          const glm::vec3& d, const glm::vec3& inside) {
    Outward(out, a, b, c, inside);
    Outward(out, a, c, d, inside);
}

glm::vec3 OnSphere(int ring, int segment) {
    const float theta = std::numbers::pi_v<float> * static_cast<float>(ring) / PrimitiveMesh::kRings;
    const float phi =
        2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / PrimitiveMesh::kSegments;
    return 0.5f *
           glm::vec3(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
}

glm::vec3 OnCircle(int segment, float y) {
    const float phi =
        2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / PrimitiveMesh::kSegments;
    return {0.5f * std::cos(phi), y, 0.5f * std::sin(phi)};
}
} // namespace

std::span<const glm::vec3> PrimitiveMesh::Triangles(MeshKind kind) {
    // Built once on first use; later calls hand out the same storage.
    static const std::vector<glm::vec3> box = Box();
    static const std::vector<glm::vec3> sphere = Sphere();
    static const std::vector<glm::vec3> cylinder = Cylinder();
    static const std::vector<glm::vec3> plane = Plane();
    switch (kind) {
    case MeshKind::Box:
        return box;
    case MeshKind::Sphere:
        return sphere;
    case MeshKind::Capsule:
    case MeshKind::Cylinder:
        return cylinder;
    case MeshKind::Plane:
        return plane;
    }
    return box;
}

std::vector<glm::vec3> PrimitiveMesh::Box() {
    std::vector<glm::vec3> out;
    const glm::vec3 centre(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (float side : {-0.5f, 0.5f}) {
            glm::vec3 corner[4];
            const float us[4] = {-0.5f, 0.5f, 0.5f, -0.5f};
            const float vs[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
            for (int i = 0; i < 4; ++i) {
                corner[i][axis] = side;
                corner[i][u] = us[i];
                corner[i][v] = vs[i];
            }
            Quad(out, corner[0], corner[1], corner[2], corner[3], centre);
        }
    }
    return out;
}

std::vector<glm::vec3> PrimitiveMesh::Sphere() {
    std::vector<glm::vec3> out;
    const glm::vec3 centre(0.0f);
    for (int ring = 0; ring < kRings; ++ring)
        for (int segment = 0; segment < kSegments; ++segment) {
            const glm::vec3 a = OnSphere(ring, segment);
            const glm::vec3 b = OnSphere(ring, segment + 1);
            const glm::vec3 c = OnSphere(ring + 1, segment + 1);
            const glm::vec3 d = OnSphere(ring + 1, segment);
            // The rings at the poles collapse to a point: one triangle there, not a flat pair.
            if (ring != 0) Outward(out, a, b, c, centre);
            if (ring != kRings - 1) Outward(out, a, c, d, centre);
        }
    return out;
}

std::vector<glm::vec3> PrimitiveMesh::Cylinder() {
    std::vector<glm::vec3> out;
    const glm::vec3 centre(0.0f);
    const glm::vec3 top(0.0f, 0.5f, 0.0f);
    const glm::vec3 bottom(0.0f, -0.5f, 0.0f);
    for (int segment = 0; segment < kSegments; ++segment) {
        const glm::vec3 a = OnCircle(segment, -0.5f);
        const glm::vec3 b = OnCircle(segment + 1, -0.5f);
        const glm::vec3 c = OnCircle(segment + 1, 0.5f);
        const glm::vec3 d = OnCircle(segment, 0.5f);
        Quad(out, a, b, c, d, centre);
        Outward(out, top, d, c, centre);
        Outward(out, bottom, b, a, centre);
    }
    return out;
}

std::vector<glm::vec3> PrimitiveMesh::Plane() {
    std::vector<glm::vec3> out;
    const glm::vec3 a(-0.5f, 0.0f, -0.5f), b(0.5f, 0.0f, -0.5f), c(0.5f, 0.0f, 0.5f), d(-0.5f, 0.0f, 0.5f);
    Quad(out, a, b, c, d, glm::vec3(0.0f, -1.0f, 0.0f)); // the top, facing +Y
    Quad(out, a, b, c, d, glm::vec3(0.0f, 1.0f, 0.0f));  // the underside
    return out;
}

} // namespace Engine
