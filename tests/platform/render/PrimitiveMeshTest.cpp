#include "platform/render/PrimitiveMesh.h"

#include "platform/core/Smoothing.h"
#include "platform/render/ScreenCamera.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <numbers>

namespace {
using namespace Engine;

struct Solid {
    MeshKind kind;
    const char* name;
    double volume; // of the smooth solid the mesh stands for
};

// A unit box with its edges rounded by the bevel: the inner box, the six slabs on its faces, the
// twelve quarter cylinders along its edges and the eight eighth spheres at its corners.
double RoundedBoxVolume() {
    const double r = PrimitiveMesh::kBevel, inner = 1.0 - 2.0 * r;
    return inner * inner * inner + 6.0 * inner * inner * r + 3.0 * std::numbers::pi * r * r * inner +
           4.0 / 3.0 * std::numbers::pi * r * r * r;
}

class PrimitiveSolids : public ::testing::TestWithParam<Solid> {};

// Closed, outward-wound and inside the unit box: the divergence theorem gives the enclosed volume
// only when every triangle is wound the same way and the surface has no holes.
TEST_P(PrimitiveSolids, AreClosedOutwardWoundAndFitTheUnitBox) {
    const Solid solid = GetParam();
    const std::span<const glm::vec3> triangles = PrimitiveMesh::Triangles(solid.kind);
    ASSERT_FALSE(triangles.empty());
    ASSERT_EQ(triangles.size() % 3, 0u);
    double volume = 0.0;
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        const glm::vec3 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        const glm::vec3 normal = glm::cross(b - a, c - a);
        ASSERT_GT(glm::length(normal), 1e-6f) << solid.name << " triangle " << i / 3 << " is degenerate";
        EXPECT_GT(glm::dot(normal, (a + b + c) / 3.0f), 0.0f)
            << solid.name << " triangle " << i / 3 << " faces in";
        for (const glm::vec3& p : {a, b, c})
            EXPECT_LE(std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}), 0.5f + 1e-5f) << solid.name;
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    // Facets cut a little off round solids.
    EXPECT_NEAR(volume, solid.volume, solid.volume * 0.06) << solid.name;
    EXPECT_LE(volume, solid.volume + 1e-6) << solid.name;
}

INSTANTIATE_TEST_SUITE_P(, PrimitiveSolids,
                         ::testing::Values(Solid{MeshKind::Box, "box", 1.0},
                                           Solid{MeshKind::Sphere, "sphere", std::numbers::pi / 6.0},
                                           Solid{MeshKind::Cylinder, "cylinder", std::numbers::pi / 4.0},
                                           Solid{MeshKind::RoundedBox, "roundedBox", RoundedBoxVolume()},
                                           Solid{MeshKind::Cone, "cone", std::numbers::pi / 12.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Shading reads the vertex normals: one per vertex, of unit length, on the outer side of its
// triangle, and on a round solid the smooth surface's own (a sphere's points straight out).
TEST(PrimitiveMesh, NormalsAreUnitAndPointOutOfTheirFaces) {
    const struct {
        MeshKind kind;
        const char* name;
    } kinds[] = {
        {MeshKind::Box, "box"},     {MeshKind::Sphere, "sphere"},         {MeshKind::Cylinder, "cylinder"},
        {MeshKind::Plane, "plane"}, {MeshKind::RoundedBox, "roundedBox"}, {MeshKind::Cone, "cone"}};
    for (const auto& [kind, name] : kinds) {
        const std::span<const glm::vec3> triangles = PrimitiveMesh::Triangles(kind);
        const std::span<const glm::vec3> normals = PrimitiveMesh::Normals(kind);
        ASSERT_EQ(normals.size(), triangles.size()) << name;
        for (std::size_t i = 0; i < triangles.size(); i += 3) {
            const glm::vec3 face =
                glm::cross(triangles[i + 1] - triangles[i], triangles[i + 2] - triangles[i]);
            for (std::size_t k = i; k < i + 3; ++k) {
                EXPECT_NEAR(glm::length(normals[k]), 1.0f, 1e-4f) << name << " vertex " << k;
                EXPECT_GT(glm::dot(normals[k], face), 0.0f) << name << " vertex " << k;
                if (kind == MeshKind::Sphere) {
                    EXPECT_GT(glm::dot(normals[k], glm::normalize(triangles[k])), 0.9999f) << k;
                }
            }
        }
    }
}

// The rounded box keeps the box's flat faces in the middle and turns its normal smoothly over an
// edge: halfway round the edge between the top and a side, it points between them.
TEST(PrimitiveMesh, TheRoundedBoxTurnsSmoothlyOverItsEdges) {
    const std::span<const glm::vec3> triangles = PrimitiveMesh::Triangles(MeshKind::RoundedBox);
    const std::span<const glm::vec3> normals = PrimitiveMesh::Normals(MeshKind::RoundedBox);
    const float inner = 0.5f - PrimitiveMesh::kBevel + 1e-5f;
    bool flatTop = false, halfway = false;
    for (std::size_t k = 0; k < triangles.size(); ++k) {
        const glm::vec3 p = triangles[k], n = normals[k];
        if (std::abs(p.y - 0.5f) < 1e-5f && std::abs(p.x) <= inner && std::abs(p.z) <= inner) {
            flatTop = true;
            EXPECT_GT(n.y, 0.9999f) << "the middle of the top is flat";
        }
        if (p.y > 0.3f && p.x > 0.3f && std::abs(p.z) <= inner && std::abs(n.x - n.y) < 1e-4f) halfway = true;
    }
    EXPECT_TRUE(flatTop);
    EXPECT_TRUE(halfway) << "no point on the edge has a normal between the top and the side";
}

TEST(PrimitiveMesh, ThePlaneIsTheUnitSquareSeenFromBothSides) {
    const std::span<const glm::vec3> triangles = PrimitiveMesh::Triangles(MeshKind::Plane);
    ASSERT_EQ(triangles.size(), 12u);
    int up = 0, down = 0;
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(triangles[i + k].y, 0.0f);
        const float ny = glm::cross(triangles[i + 1] - triangles[i], triangles[i + 2] - triangles[i]).y;
        (ny > 0.0f ? up : down) += 1;
    }
    EXPECT_EQ(up, 2);
    EXPECT_EQ(down, 2);
}

// The renderer culls with clockwise front faces because the camera's projection mirrors the
// right-hand winding: every face of the box that looks at the camera must land clockwise on screen.
TEST(PrimitiveMesh, FacesTowardTheCameraShowClockwise) {
    ScreenCamera camera;
    camera.SetScreenSize(540, 960);
    camera.SetPosition({0.7f, 1.1f, -3.0f});
    camera.SetRotation(LookRotation(-camera.Position()));
    const glm::mat4 viewProjection = camera.ViewProjectionMatrix();
    const std::span<const glm::vec3> box = PrimitiveMesh::Triangles(MeshKind::Box);
    int facing = 0;
    for (std::size_t i = 0; i < box.size(); i += 3) {
        glm::vec2 ndc[3];
        for (std::size_t k = 0; k < 3; ++k) {
            const glm::vec4 clip = viewProjection * glm::vec4(box[i + k], 1.0f);
            ASSERT_GT(clip.w, 0.0f);
            ndc[k] = glm::vec2(clip) / clip.w;
        }
        const glm::vec3 normal = glm::cross(box[i + 1] - box[i], box[i + 2] - box[i]);
        const glm::vec3 centroid = (box[i] + box[i + 1] + box[i + 2]) / 3.0f;
        const bool towardCamera = glm::dot(normal, camera.Position() - centroid) > 0.0f;
        const glm::vec2 e1 = ndc[1] - ndc[0], e2 = ndc[2] - ndc[0];
        const float signedArea = e1.x * e2.y - e1.y * e2.x; // > 0: counter-clockwise
        if (towardCamera) {
            ++facing;
            EXPECT_LT(signedArea, 0.0f) << "triangle " << i / 3;
        } else {
            EXPECT_GT(signedArea, 0.0f) << "triangle " << i / 3;
        }
    }
    EXPECT_EQ(facing, 6) << "three faces of the box, two triangles each";
}

} // namespace
