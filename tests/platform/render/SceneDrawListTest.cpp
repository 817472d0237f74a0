#include "platform/render/SceneDrawList.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MaterialOverrides.h"
#include "platform/render/ParticleSystem.h"
#include "platform/settings/MemorySettings.h"
#include "platform/spline/PathSpline.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
using namespace Engine;

class SceneDrawListTest : public ::testing::Test {
protected:
    SceneDrawListTest() {
        scene.SetSettings(&settings);
        SceneObject& eye = scene.CreateObject("Camera");
        eye.SetPosition({0.0f, 5.0f, -10.0f});
        camera = &eye.AddComponent<Camera>();
    }

    Renderer& Solid(const char* name, const glm::vec3& at, SceneObject* parent = nullptr) {
        SceneObject& object = scene.CreateObject(name, parent);
        object.SetLocalPosition(at);
        return object.AddComponent<Renderer>();
    }

    bool Build() { return list.Build(scene, 540, 960); }

    Scene scene;
    MemorySettings settings;
    Camera* camera = nullptr;
    SceneDrawList list;
};

glm::vec3 Place(const MeshDraw& draw, const glm::vec3& unitPoint) {
    return glm::vec3(draw.model * glm::vec4(unitPoint, 1.0f));
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(SceneDrawListTest, WithoutACameraNothingIsDrawnAndTheCameraGetsTheWindowSize) {
    Solid("Box", {0, 0, 0});
    scene.Start();
    ASSERT_TRUE(Build());
    EXPECT_EQ(camera->View().ScreenWidth(), 540);
    EXPECT_EQ(camera->View().ScreenHeight(), 960);
    EXPECT_EQ(list.Opaque().size(), 1u);

    camera->Object().SetActive(false);
    EXPECT_FALSE(Build());
    EXPECT_TRUE(list.Opaque().empty()) << "a frame without a camera keeps nothing of the last one";
}

TEST_F(SceneDrawListTest, OnlyActiveEnabledRenderersDrawAndAShapelessOneIsAUnitBoxAtItsWorldPose) {
    SceneObject& parent = scene.CreateObject("Parent");
    parent.SetPosition({10.0f, 0.0f, 0.0f});
    parent.SetLocalScale(glm::vec3(2.0f));
    Solid("Child", {1.0f, 0.0f, 0.0f}, &parent);
    Solid("Hidden", {0, 0, 0}).Object().SetActive(false);
    Solid("Disabled", {0, 0, 0}).SetEnabled(false);
    scene.Start();

    ASSERT_TRUE(Build());
    ASSERT_EQ(list.Opaque().size(), 1u);
    const MeshDraw& draw = list.Opaque()[0];
    EXPECT_EQ(draw.kind, MeshKind::Box);
    ExpectNear(Place(draw, {0, 0, 0}), {12.0f, 0.0f, 0.0f}, "centre through the parent");
    ExpectNear(Place(draw, {0.5f, 0.5f, 0.5f}), {13.0f, 1.0f, 1.0f}, "corner scaled by the parent");
}

TEST_F(SceneDrawListTest, ShapesPlaceTheirUnitMeshBySizeAndCentre) {
    Renderer& sphere = Solid("Sphere", {0, 0, 5});
    sphere.Object().AddComponent<MeshShape>(MeshKind::Sphere, glm::vec3(3.0f), glm::vec3(0, 1, 0));
    Renderer& plane = Solid("Ground", {0, 0, 0});
    plane.Object().AddComponent<MeshShape>(MeshKind::Plane, glm::vec3(20.0f, 7.0f, 40.0f));
    scene.Start();
    ASSERT_TRUE(Build());
    ASSERT_EQ(list.Opaque().size(), 2u);
    EXPECT_EQ(list.Opaque()[0].kind, MeshKind::Sphere);
    ExpectNear(Place(list.Opaque()[0], {0, 0.5f, 0}), {0, 2.5f, 5}, "top of the sphere");
    EXPECT_EQ(list.Opaque()[1].kind, MeshKind::Plane);
    ExpectNear(Place(list.Opaque()[1], {0.5f, 0, 0.5f}), {10, 0, 20}, "corner of the ground");
}

TEST_F(SceneDrawListTest, ACapsuleIsACylinderBetweenTwoSpheres) {
    Renderer& capsule = Solid("Capsule", {0, 0, 0});
    capsule.Object().AddComponent<MeshShape>(MeshKind::Capsule, glm::vec3(1.0f, 3.0f, 1.0f));
    scene.Start();
    ASSERT_TRUE(Build());
    ASSERT_EQ(list.Opaque().size(), 3u);
    EXPECT_EQ(list.Opaque()[0].kind, MeshKind::Cylinder);
    ExpectNear(Place(list.Opaque()[0], {0.5f, 0.5f, 0}), {0.5f, 1.0f, 0},
               "body ends a radius short of the tip");
    EXPECT_EQ(list.Opaque()[1].kind, MeshKind::Sphere);
    EXPECT_EQ(list.Opaque()[2].kind, MeshKind::Sphere);
    ExpectNear(Place(list.Opaque()[1], {0, -0.5f, 0}), {0, -1.5f, 0}, "bottom tip");
    ExpectNear(Place(list.Opaque()[2], {0, 0.5f, 0}), {0, 1.5f, 0}, "top tip");
}

TEST_F(SceneDrawListTest, ColourIsBaseTimesTintPlusEmissionAndAlphaMakesItTranslucent) {
    auto material = std::make_shared<Material>("M");
    material->Properties().SetColor("_BaseColor", {0.5f, 1.0f, 1.0f, 1.0f});
    Renderer& tinted = Solid("Tinted", {0, 0, 0});
    tinted.SetSharedMaterial(material);
    MaterialPropertyBlock block;
    block.SetColor("_Color", {0.5f, 0.5f, 1.0f, 0.5f});
    block.SetColor("_EmissionColor", {0.0f, 0.0f, 2.0f, 1.0f});
    tinted.SetPropertyBlock(block);
    Solid("Plain", {0, 0, 0});
    scene.Start();

    ASSERT_TRUE(Build());
    ASSERT_EQ(list.Opaque().size(), 1u);
    EXPECT_EQ(list.Opaque()[0].color, glm::vec4(1.0f)) << "unset colours are white";
    ASSERT_EQ(list.Translucent().size(), 1u);
    EXPECT_EQ(list.Translucent()[0].color, glm::vec4(0.25f, 0.5f, 1.0f, 0.5f))
        << "emission added, then clamped";

    block.SetColor("_Color", {1.0f, 1.0f, 1.0f, 0.0f});
    tinted.SetPropertyBlock(block);
    ASSERT_TRUE(Build());
    EXPECT_TRUE(list.Translucent().empty()) << "a fully transparent renderer draws nothing";
}

TEST_F(SceneDrawListTest, APathBecomesAStripOfItsWidthAlongIt) {
    SceneObject& road = scene.CreateObject("Road");
    road.SetPosition({0.0f, 2.0f, 0.0f});
    const std::vector<glm::vec3> points{{0, 0, 0}, {0, 0, 5}, {0, 0, 10}};
    road.AddComponent<PathSpline>().SetPoints(points);
    scene.Start();
    SceneDrawList::Style& style = list.GetStyle();
    style.pathWidth = 3.0f;
    style.pathStep = 1.0f;

    ASSERT_TRUE(Build());
    const std::span<const ColorVertex> strip = list.PathStrip();
    ASSERT_EQ(strip.size(), 10u * 6u) << "one quad per step of the 10-unit path";
    float minZ = 1e9f, maxZ = -1e9f;
    bool bothShades = false;
    for (const ColorVertex& v : strip) {
        EXPECT_NEAR(std::abs(v.position.x), 1.5f, 1e-4f) << "edges half the width off the centre line";
        EXPECT_NEAR(v.position.y, 2.0f + style.pathLift, 1e-4f) << "follows the object and is lifted";
        minZ = std::min(minZ, v.position.z);
        maxZ = std::max(maxZ, v.position.z);
        bothShades = bothShades || v.color != strip[0].color;
    }
    EXPECT_NEAR(minZ, 0.0f, 1e-4f);
    EXPECT_NEAR(maxZ, 10.0f, 1e-4f);
    EXPECT_TRUE(bothShades) << "stripes alternate so motion along the road shows";

    road.SetActive(false);
    ASSERT_TRUE(Build());
    EXPECT_TRUE(list.PathStrip().empty());
}

TEST_F(SceneDrawListTest, ParticlesAreCameraFacingQuadsOfTheirSizeAndColour) {
    SceneObject& fx = scene.CreateObject("Fx");
    fx.SetPosition({0.0f, 1.0f, 5.0f});
    ParticleSystemDesc desc;
    desc.playOnAwake = false;
    desc.startSpeedMin = desc.startSpeedMax = 0.0f;
    desc.startSizeMin = desc.startSizeMax = 0.5f;
    desc.startColor = {1.0f, 0.0f, 0.0f, 0.5f};
    desc.shapeRadius = 0.0f;
    ParticleSystem& system = fx.AddComponent<ParticleSystem>(desc);
    scene.Start();
    system.Emit(3);

    ASSERT_TRUE(Build());
    const std::span<const ColorVertex> quads = list.Particles();
    ASSERT_EQ(quads.size(), 3u * 6u);
    const glm::vec3 forward = camera->Object().Forward();
    for (std::size_t q = 0; q < 3; ++q) {
        const ColorVertex* v = &quads[q * 6];
        EXPECT_NEAR(glm::dot(v[1].position - v[0].position, forward), 0.0f, 1e-4f) << "faces the camera";
        EXPECT_NEAR(glm::dot(v[2].position - v[0].position, forward), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(v[1].position - v[0].position), 0.5f, 1e-4f) << "as wide as the particle";
        EXPECT_NEAR(glm::length((v[0].position + v[2].position) * 0.5f - fx.Position()), 0.0f, 1e-4f);
        EXPECT_EQ(v[0].color, desc.startColor);
    }
}

// Building again on a scene of the same size keeps every buffer where it was: no allocation.
TEST_F(SceneDrawListTest, ASteadySceneReusesItsBuffers) {
    for (int i = 0; i < 5; ++i)
        Solid("Box", {static_cast<float>(i), 0, 0});
    Solid("Glass", {0, 0, 0}).SetPropertyBlock([] {
        MaterialPropertyBlock block;
        block.SetColor("_Color", {1, 1, 1, 0.5f});
        return block;
    }());
    const std::vector<glm::vec3> points{{0, 0, 0}, {0, 0, 20}};
    scene.CreateObject("Road").AddComponent<PathSpline>().SetPoints(points);
    scene.Start();
    ASSERT_TRUE(Build());
    const MeshDraw* opaque = list.Opaque().data();
    const MeshDraw* translucent = list.Translucent().data();
    const ColorVertex* strip = list.PathStrip().data();
    for (int frame = 0; frame < 3; ++frame) {
        scene.Step(1.0f / 60.0f);
        ASSERT_TRUE(Build());
    }
    EXPECT_EQ(list.Opaque().data(), opaque);
    EXPECT_EQ(list.Translucent().data(), translucent);
    EXPECT_EQ(list.PathStrip().data(), strip);
}

} // namespace
