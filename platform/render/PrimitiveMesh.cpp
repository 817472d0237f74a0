#include "platform/render/PrimitiveMesh.h"

#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <numbers>

namespace Engine {

namespace {
struct Corner {
    glm::vec3 position;
    glm::vec3 normal;
};

// Appends triangle a b c with its vertex normals, turned if needed so its right-hand normal
// points away from `inside`.
void Outward(std::vector<glm::vec3>& positions, std::vector<glm::vec3>& normals, const Corner& a,
             const Corner& b, const Corner& c, const glm::vec3& inside) {
    const glm::vec3 normal = glm::cross(b.position - a.position, c.position - a.position);
    const bool out = glm::dot(normal, (a.position + b.position + c.position) / 3.0f - inside) >= 0.0f;
    const Corner& second = out ? b : c;
    const Corner& third = out ? c : b;
    positions.insert(positions.end(), {a.position, second.position, third.position});
    normals.insert(normals.end(), {a.normal, second.normal, third.normal});
}

void Quad(std::vector<glm::vec3>& positions, std::vector<glm::vec3>& normals, const Corner& a,
          const Corner& b, const Corner& c, const Corner& d, const glm::vec3& inside) {
    Outward(positions, normals, a, b, c, inside);
    Outward(positions, normals, a, c, d, inside);
}

float Angle(int segment) {
    return 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / PrimitiveMesh::kSegments;
}

Corner OnSphere(int ring, int segment) {
    const float theta = std::numbers::pi_v<float> * static_cast<float>(ring) / PrimitiveMesh::kRings;
    const float phi = Angle(segment);
    const glm::vec3 normal(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
    return {0.5f * normal, normal};
}

// A point of the cylinder's or cone's side at height y, `radius` out from the axis.
glm::vec3 OnCircle(int segment, float y, float radius = 0.5f) {
    const float phi = Angle(segment);
    return {radius * std::cos(phi), y, radius * std::sin(phi)};
}
} // namespace

const PrimitiveMesh::Mesh& PrimitiveMesh::Of(MeshKind kind) {
    // Built once on first use; later calls hand out the same storage.
    static const Mesh box = Box();
    static const Mesh rounded = RoundedBox();
    static const Mesh sphere = Sphere();
    static const Mesh cylinder = Cylinder();
    static const Mesh cone = Cone();
    static const Mesh plane = Plane();
    switch (kind) {
    case MeshKind::Box:
        return box;
    case MeshKind::RoundedBox:
        return rounded;
    case MeshKind::Sphere:
        return sphere;
    case MeshKind::Capsule:
    case MeshKind::Cylinder:
        return cylinder;
    case MeshKind::Cone:
        return cone;
    case MeshKind::Plane:
        return plane;
    }
    return box;
}

std::span<const glm::vec3> PrimitiveMesh::Triangles(MeshKind kind) {
    return Of(kind).positions;
}

std::span<const glm::vec3> PrimitiveMesh::Normals(MeshKind kind) {
    return Of(kind).normals;
}

PrimitiveMesh::Mesh PrimitiveMesh::Box() {
    Mesh out;
    const glm::vec3 centre(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (float side : {-0.5f, 0.5f}) {
            glm::vec3 normal(0.0f);
            normal[axis] = side * 2.0f;
            Corner corner[4];
            const float us[4] = {-0.5f, 0.5f, 0.5f, -0.5f};
            const float vs[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
            for (int i = 0; i < 4; ++i) {
                corner[i].position[axis] = side;
                corner[i].position[u] = us[i];
                corner[i].position[v] = vs[i];
                corner[i].normal = normal;
            }
            Quad(out.positions, out.normals, corner[0], corner[1], corner[2], corner[3], centre);
        }
    }
    return out;
}

// A box whose edges and corners are rounded with radius kBevel: each face of the unit cube is cut
// into a grid that is fine near its rim, and every grid point is pushed onto the rounded solid
// (the inner box grown by the radius). Neighbouring faces meet on the same points, so the solid
// is closed, and its normals turn smoothly over the edges.
PrimitiveMesh::Mesh PrimitiveMesh::RoundedBox() {
    Mesh out;
    constexpr float inner = 0.5f - kBevel;
    std::array<float, 2 * kBevelSteps + 2> steps{};
    for (int i = 0; i <= kBevelSteps; ++i) {
        const float t = static_cast<float>(i) / kBevelSteps;
        steps[static_cast<std::size_t>(i)] = -0.5f + kBevel * t;
        steps[steps.size() - 1 - static_cast<std::size_t>(i)] = 0.5f - kBevel * t;
    }
    const auto onSolid = [](const glm::vec3& p) {
        const glm::vec3 core = glm::clamp(p, glm::vec3(-inner), glm::vec3(inner));
        const glm::vec3 normal = glm::normalize(p - core);
        return Corner{core + kBevel * normal, normal};
    };
    const glm::vec3 centre(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (float side : {-0.5f, 0.5f})
            for (std::size_t i = 0; i + 1 < steps.size(); ++i)
                for (std::size_t j = 0; j + 1 < steps.size(); ++j) {
                    Corner corner[4];
                    const float us[4] = {steps[i], steps[i + 1], steps[i + 1], steps[i]};
                    const float vs[4] = {steps[j], steps[j], steps[j + 1], steps[j + 1]};
                    for (int k = 0; k < 4; ++k) {
                        glm::vec3 p(0.0f);
                        p[axis] = side;
                        p[u] = us[k];
                        p[v] = vs[k];
                        corner[k] = onSolid(p);
                    }
                    Quad(out.positions, out.normals, corner[0], corner[1], corner[2], corner[3], centre);
                }
    }
    return out;
}

PrimitiveMesh::Mesh PrimitiveMesh::Sphere() {
    Mesh out;
    const glm::vec3 centre(0.0f);
    for (int ring = 0; ring < kRings; ++ring)
        for (int segment = 0; segment < kSegments; ++segment) {
            const Corner a = OnSphere(ring, segment);
            const Corner b = OnSphere(ring, segment + 1);
            const Corner c = OnSphere(ring + 1, segment + 1);
            const Corner d = OnSphere(ring + 1, segment);
            // The rings at the poles collapse to a point: one triangle there, not a flat pair.
            if (ring != 0) Outward(out.positions, out.normals, a, b, c, centre);
            if (ring != kRings - 1) Outward(out.positions, out.normals, a, c, d, centre);
        }
    return out;
}

PrimitiveMesh::Mesh PrimitiveMesh::Cylinder() {
    Mesh out;
    const glm::vec3 centre(0.0f);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const Corner top{{0.0f, 0.5f, 0.0f}, up};
    const Corner bottom{{0.0f, -0.5f, 0.0f}, -up};
    for (int segment = 0; segment < kSegments; ++segment) {
        const glm::vec3 a = OnCircle(segment, -0.5f);
        const glm::vec3 b = OnCircle(segment + 1, -0.5f);
        const glm::vec3 c = OnCircle(segment + 1, 0.5f);
        const glm::vec3 d = OnCircle(segment, 0.5f);
        const glm::vec3 outA = glm::normalize(glm::vec3(a.x, 0.0f, a.z));
        const glm::vec3 outB = glm::normalize(glm::vec3(b.x, 0.0f, b.z));
        Quad(out.positions, out.normals, {a, outA}, {b, outB}, {c, outB}, {d, outA}, centre);
        Outward(out.positions, out.normals, top, {d, up}, {c, up}, centre);
        Outward(out.positions, out.normals, bottom, {b, -up}, {a, -up}, centre);
    }
    return out;
}

// Standing along Y: a round base of diameter 1 at y = -0.5 and the tip at y = 0.5 (horns, ears,
// spikes, beaks).
PrimitiveMesh::Mesh PrimitiveMesh::Cone() {
    Mesh out;
    const glm::vec3 inside(0.0f, -0.25f, 0.0f);
    const glm::vec3 down(0.0f, -1.0f, 0.0f);
    const Corner base{{0.0f, -0.5f, 0.0f}, down};
    // The side rises 1 while it comes in 0.5: its normal leans up by that slope.
    const auto sideNormal = [](float phi) {
        return glm::normalize(glm::vec3(std::cos(phi), 0.5f, std::sin(phi)));
    };
    for (int segment = 0; segment < kSegments; ++segment) {
        const glm::vec3 a = OnCircle(segment, -0.5f);
        const glm::vec3 b = OnCircle(segment + 1, -0.5f);
        const Corner tip{{0.0f, 0.5f, 0.0f}, sideNormal(0.5f * (Angle(segment) + Angle(segment + 1)))};
        Outward(out.positions, out.normals, {a, sideNormal(Angle(segment))},
                {b, sideNormal(Angle(segment + 1))}, tip, inside);
        Outward(out.positions, out.normals, base, {b, down}, {a, down}, inside);
    }
    return out;
}

PrimitiveMesh::Mesh PrimitiveMesh::Plane() {
    Mesh out;
    const glm::vec3 a(-0.5f, 0.0f, -0.5f), b(0.5f, 0.0f, -0.5f), c(0.5f, 0.0f, 0.5f), d(-0.5f, 0.0f, 0.5f);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    // The top, facing +Y, then the underside.
    Quad(out.positions, out.normals, {a, up}, {b, up}, {c, up}, {d, up}, -up);
    Quad(out.positions, out.normals, {a, -up}, {b, -up}, {c, -up}, {d, -up}, up);
    return out;
}

} // namespace Engine
