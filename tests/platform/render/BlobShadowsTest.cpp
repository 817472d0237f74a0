#include "platform/render/BlobShadows.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Smoothing.h"
#include "platform/render/ScreenCamera.h"
#include "platform/render/ShadowCaster.h"
#include "platform/settings/MemorySettings.h"
#include "platform/spline/PathSpline.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace {
using namespace Engine;

// A camera behind and above the origin looking along +Z, over a road that climbs 10 units over
// its 40 (the ground under a caster is not at the caster's height, nor at 0).
class BlobShadowsTest : public ::testing::Test {
protected:
    BlobShadowsTest() {
        scene.SetSettings(&settings);
        view.SetScreenSize(540, 960);
        view.SetPosition({0.0f, 6.0f, -12.0f});
        view.SetRotation(LookRotation(glm::vec3(0.0f, -0.3f, 1.0f)));
        const std::vector<glm::vec3> points{{0, 0, 0}, {0, 5, 20}, {0, 10, 40}};
        scene.CreateObject("Road").AddComponent<PathSpline>().SetPoints(points);
    }

    ShadowCaster& Caster(const glm::vec3& at, float halfWidth = 0.5f, float halfLength = 1.0f,
                         SceneObject* parent = nullptr) {
        SceneObject& object = scene.CreateObject("Caster", parent);
        object.SetLocalPosition(at);
        return object.AddComponent<ShadowCaster>(halfWidth, halfLength);
    }

    // The middle vertex of the i-th blob (every fan's first vertex is its middle).
    const ColorVertex& Middle(int blob) const {
        return shadows.Vertices()[static_cast<std::size_t>(blob) * BlobShadows::kSegments * 9];
    }

    Scene scene;
    MemorySettings settings;
    ScreenCamera view;
    BlobShadows shadows;
};

// On the road under its caster, darkest in the middle and gone at the rim, stretched along the
// caster's heading: a horse turned a quarter round lies across the road.
TEST_F(BlobShadowsTest, AShadowLiesOnTheRoadUnderItsCasterAlongItsHeading) {
    ShadowCaster& caster = Caster({0.0f, 5.0f, 20.0f});
    caster.Object().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    scene.Start();
    shadows.Build(scene, view);
    ASSERT_EQ(shadows.Count(), 1);
    const BlobShadows::Style& style = shadows.GetStyle();
    const ColorVertex& middle = Middle(0);
    EXPECT_NEAR(middle.position.x, 0.0f, 1e-3f);
    EXPECT_NEAR(middle.position.z, 20.0f, 1e-3f);
    EXPECT_NEAR(middle.position.y, 5.0f + style.roadLift + style.lift, 0.05f) << "on the climbing road";
    EXPECT_NEAR(middle.color.a, style.darkness, 1e-3f);
    float reachX = 0.0f, reachZ = 0.0f;
    for (const ColorVertex& v : shadows.Vertices()) {
        EXPECT_LE(v.color.a, middle.color.a + 1e-6f);
        const glm::vec3 off = v.position - middle.position;
        if (v.color.a == 0.0f) {
            reachX = std::max(reachX, std::abs(off.x));
            reachZ = std::max(reachZ, std::abs(off.z));
        }
    }
    EXPECT_NEAR(reachX, 1.0f, 1e-3f) << "the caster's length lies across the road";
    EXPECT_NEAR(reachZ, 0.5f, 1e-3f);
}

// Rising off the ground, a shadow fades (and widens a little), and is gone at the fade height.
TEST_F(BlobShadowsTest, AShadowFadesAsItsCasterRises) {
    const float fade = shadows.GetStyle().fadeHeight;
    const struct {
        float height;
        float shade; // of the darkness on the ground
    } cases[] = {{0.0f, 1.0f}, {0.25f * fade, 0.75f}, {0.5f * fade, 0.5f}, {fade, 0.0f}, {2.0f * fade, 0.0f}};
    for (const auto& c : cases) {
        Scene fresh;
        MemorySettings memory;
        fresh.SetSettings(&memory);
        const std::vector<glm::vec3> flat{{0, 0, 0}, {0, 0, 40}};
        fresh.CreateObject("Road").AddComponent<PathSpline>().SetPoints(flat);
        SceneObject& object = fresh.CreateObject("Caster");
        object.SetPosition({0.0f, c.height + shadows.GetStyle().roadLift, 10.0f}); // over the strip
        object.AddComponent<ShadowCaster>();
        fresh.Start();
        BlobShadows blobs;
        blobs.Build(fresh, view);
        if (c.shade == 0.0f) {
            EXPECT_EQ(blobs.Count(), 0) << "at height " << c.height;
            continue;
        }
        ASSERT_EQ(blobs.Count(), 1) << "at height " << c.height;
        EXPECT_NEAR(blobs.Vertices()[0].color.a, blobs.GetStyle().darkness * c.shade, 1e-3f) << c.height;
        EXPECT_NEAR(blobs.Vertices()[0].position.y, blobs.GetStyle().roadLift + blobs.GetStyle().lift, 1e-3f);
    }
}

// Far shadows fade out toward the farthest distance instead of popping: half as dark 10 units
// before it, full 20 units before.
TEST_F(BlobShadowsTest, FarShadowsFadeOutBeforeTheyStop) {
    const float far = shadows.GetStyle().maxDistance;
    const glm::vec3 ahead = view.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 flat = glm::normalize(glm::vec3(ahead.x, 0.0f, ahead.z));
    // On the ground (the road's height doesn't matter: no caster rises above it here).
    const auto at = [&](float distance) {
        glm::vec3 p = view.Position() + flat * distance;
        p.y = 0.0f;
        return p;
    };
    const float d1 = std::sqrt(std::max((far - 10.0f) * (far - 10.0f) - 36.0f, 0.0f));
    const float d2 = std::sqrt(std::max((far - 25.0f) * (far - 25.0f) - 36.0f, 0.0f));
    Scene flatScene;
    MemorySettings memory;
    flatScene.SetSettings(&memory);
    for (const float distance : {d1, d2}) {
        SceneObject& object = flatScene.CreateObject("Caster");
        object.SetPosition(at(distance));
        object.AddComponent<ShadowCaster>();
    }
    flatScene.Start();
    shadows.Build(flatScene, view);
    ASSERT_EQ(shadows.Count(), 2);
    const float darkness = shadows.GetStyle().darkness;
    EXPECT_NEAR(Middle(0).color.a, 0.5f * darkness, 0.01f) << "10 units before the farthest";
    EXPECT_NEAR(Middle(1).color.a, darkness, 1e-4f) << "25 units before it";
}

// Only what stands in the world casts: not a rider inside its mount's caster (the mount's shadow
// covers both), nor a switched-off or inactive caster, nor one behind the camera or too far away,
// nor an interface model.
TEST_F(BlobShadowsTest, OnlyCastersOfTheWorldInViewCast) {
    ShadowCaster& mount = Caster({0.0f, 0.0f, 0.0f});
    Caster({0.0f, 1.2f, 0.0f}, 0.3f, 0.3f, &mount.Object());
    Caster({2.0f, 0.0f, 5.0f}).SetEnabled(false);
    Caster({-2.0f, 0.0f, 5.0f}).Object().SetActive(false);
    Caster({0.0f, 0.0f, -30.0f});
    Caster({0.0f, 0.0f, 500.0f});
    Caster({0.0f, 0.0f, 8.0f}).Object().SetLayer(SceneDrawList::kInterfaceModelLayer);
    scene.Start();
    shadows.Build(scene, view);
    ASSERT_EQ(shadows.Count(), 1);
    EXPECT_NEAR(Middle(0).position.z, 0.0f, 1e-3f);
}

// A steady scene reuses its buffer, and a caster that stands still keeps the ground it found
// instead of searching the road every frame; one that moves on finds the new ground.
TEST_F(BlobShadowsTest, ASteadySceneReusesItsBufferAndTheGroundItFound) {
    ShadowCaster& still = Caster({0.0f, 0.0f, 0.0f});
    ShadowCaster& walker = Caster({1.0f, 0.0f, 4.0f});
    scene.Start();
    shadows.Build(scene, view);
    const ColorVertex* buffer = shadows.Vertices().data();
    const glm::vec2 found = still.groundAt;
    still.groundHeight = 0.5f; // a marker: kept while the caster stands still
    walker.Object().SetPosition({1.0f, 5.0f, 20.0f});
    shadows.Build(scene, view);
    EXPECT_EQ(shadows.Vertices().data(), buffer);
    EXPECT_EQ(still.groundAt, found);
    EXPECT_NEAR(Middle(0).position.y, 0.5f + shadows.GetStyle().lift, 1e-4f);
    EXPECT_NEAR(walker.groundHeight, 5.0f + shadows.GetStyle().roadLift, 0.05f);
}

// A road laid after the shadows were first drawn (a level built into a running scene) is found
// within a second, and a caster that stood still all along moves its shadow onto it.
TEST(BlobShadowsRoads, ARoadLaidLaterIsFoundUnderACasterThatStoodStill) {
    Scene scene;
    MemorySettings settings;
    scene.SetSettings(&settings);
    SceneObject& gem = scene.CreateObject("Gem");
    gem.SetPosition({0.0f, 3.0f, 10.0f});
    gem.AddComponent<ShadowCaster>();
    scene.Start();
    ScreenCamera view;
    view.SetScreenSize(540, 960);
    view.SetPosition({0.0f, 6.0f, -12.0f});
    view.SetRotation(LookRotation(glm::vec3(0.0f, -0.3f, 1.0f)));
    BlobShadows shadows;
    shadows.GetStyle().fadeHeight = 10.0f;
    shadows.Build(scene, view);
    ASSERT_EQ(shadows.Count(), 1);
    EXPECT_NEAR(shadows.Vertices()[0].position.y, 3.0f + shadows.GetStyle().lift, 1e-4f) << "no road yet";
    const std::vector<glm::vec3> points{{0, 1, 0}, {0, 1, 40}};
    scene.CreateObject("Road").AddComponent<PathSpline>().SetPoints(points);
    for (int frame = 0; frame <= BlobShadows::kPathsKeptFor; ++frame)
        shadows.Build(scene, view);
    EXPECT_NEAR(shadows.Vertices()[0].position.y,
                1.0f + shadows.GetStyle().roadLift + shadows.GetStyle().lift, 1e-3f);
}

} // namespace
