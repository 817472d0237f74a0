/*
 * Tests for the small camera components beside the main follow camera: finding the interface
 * camera and converting between screen and world, copying a field of view, the shake formula, and
 * the component that plays shakes. Each test builds its own few objects, starts the scene and then
 * reads results directly or after fixed time steps. Frame counts stand for time, at 60 steps to
 * the second.
 */
#include "CourseFixture.h"
#include "movement/CameraHelper.h"
#include "movement/CameraShake.h"
#include "movement/CameraShaker.h"
#include "movement/CameraUpdater.h"

#include <cmath>

namespace MovementTesting {
namespace {

// A bare scene without course or rider. The scene receives the address of the settings, so both
// live side by side in the fixture.
struct CameraToolsTest : ::testing::Test {
    Engine::Scene scene;
    Engine::MemorySettings settings;
    CameraToolsTest() { scene.SetSettings(&settings); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(kStep);
    }
};

TEST_F(CameraToolsTest, HelperFindsTheUiCameraBelowTheMainCameraOrItsParent) {
    // Each pass uses a scene of its own, so the objects of the first hierarchy cannot be found in
    // the second.
    for (bool belowParent : {false, true}) {
        SCOPED_TRACE(belowParent);
        Engine::Scene local;
        Engine::SceneObject& rig = local.CreateObject("Rig");
        Engine::SceneObject& main = local.CreateObject("Main", &rig);
        auto& mainCamera = main.AddComponent<Engine::Camera>();
        // The interface camera hangs either directly below the main camera or next to it below
        // their common parent; both places must be searched.
        auto& ui = local.CreateObject("UICamera", belowParent ? &rig : &main).AddComponent<Engine::Camera>();
        auto& helper = local.CreateObject("Helper").AddComponent<CameraHelper>();
        helper.SetMainCamera(&mainCamera);
        local.Start();
        EXPECT_EQ(CameraHelper::Instance(), &helper);
        EXPECT_EQ(helper.UiCamera(), &ui);
    }
    // Here the main camera has neither a parent nor a child, so the search comes up empty and the
    // screen position falls back to zero.
    Engine::SceneObject& main = scene.CreateObject("Main");
    auto& mainCamera = main.AddComponent<Engine::Camera>();
    auto& helper = scene.CreateObject("Helper").AddComponent<CameraHelper>();
    helper.SetMainCamera(&mainCamera);
    scene.Start();
    EXPECT_EQ(helper.UiCamera(), nullptr);
    EXPECT_EQ(helper.GetUiScreenPosition({1, 2, 3}), glm::vec3(0.0f)) << "no interface camera";
}

TEST_F(CameraToolsTest, WorldPositionIsWhereTheRayMeetsTheGroundRaised) {
    Engine::SceneObject& main = scene.CreateObject("Main");
    auto& camera = main.AddComponent<Engine::Camera>();
    camera.SetScreenSize(1080, 1920);
    // The camera stands at height 12 looking down, so the rays through the tested pixels reach the
    // ground heights 2, 0 and -1 below it.
    main.SetPosition({1, 12, -5});
    main.LookAt({3, 0, 6});
    auto& helper = scene.CreateObject("Helper").AddComponent<CameraHelper>();
    helper.SetMainCamera(&camera);
    scene.Start();

    struct Case {
        glm::vec2 screen;
        float ground, height;
    };
    const Case cases[] = {{{540, 960}, 0, 0}, {{100, 300}, 2, 1.5f}, {{1000, 1500}, -1, 0}};
    for (const Case& c : cases) {
        // The height is added after the ray has met the ground: in the second case the hit is at y
        // = 2 and the result at 2 + 1.5 = 3.5, with x and z unchanged. That is why putting y back
        // to the ground height recovers the hit itself.
        const glm::vec3 found = helper.GetWorldPosition(c.screen, c.ground, c.height);
        EXPECT_NEAR(found.y, c.ground + c.height, 1e-5f);
        // Back on the ground, the point lies on the ray through the pixel.
        const glm::vec3 onGround(found.x, c.ground, found.z);
        const Engine::Ray ray = camera.ScreenPointToRay(c.screen);
        const glm::vec3 toPoint = glm::normalize(onGround - ray.origin);
        // Two unit vectors have a dot product of 1 only when they point the same way. Projecting
        // the point back to the screen then checks the opposite conversion as well.
        EXPECT_NEAR(glm::dot(toPoint, ray.direction), 1.0f, 1e-5f);
        const glm::vec3 screen = helper.GetScreenPosition(onGround);
        EXPECT_NEAR(screen.x, c.screen.x, 0.05f);
        EXPECT_NEAR(screen.y, c.screen.y, 0.05f);
    }
    // A ray along the ground never meets it: the point below the camera, finite.
    main.SetRotation(glm::quat(1, 0, 0, 0));
    // The ground height 12 is the camera's own height and (540, 960) is the middle of the screen,
    // so the ray's vertical part is zero and dividing by it would give no finite point.
    const glm::vec3 level = helper.GetWorldPosition({540, 960}, 12.0f, 0.0f);
    EXPECT_TRUE(std::isfinite(level.x) && std::isfinite(level.z));
}

TEST_F(CameraToolsTest, UpdaterKeepsTheFieldOfViewInStep) {
    auto& mine = scene.CreateObject("Second").AddComponent<Engine::Camera>();
    auto& target = scene.CreateObject("Main").AddComponent<Engine::Camera>();
    auto& updater = mine.Object().AddComponent<CameraUpdater>();
    updater.SetThis(&mine);
    updater.SetTarget(&target);
    scene.Start();
    // Changed after the start, so the new value can only arrive through the updater's work in the
    // following step. It must be copied unchanged, without blending.
    target.SetFieldOfView(42.0f);
    Steps(1);
    EXPECT_EQ(mine.FieldOfView(), 42.0f);
}

TEST_F(CameraToolsTest, ShakePresetDecaysToNothingWithinItsDuration) {
    ShakePreset preset;
    // The zero z amplitude checks that an axis without amplitude stays exactly still.
    preset.positionAmplitude = {0.5f, 0.2f, 0.0f};
    preset.rotationAmplitude = {2.0f, 0.0f, 1.0f};
    preset.duration = 0.5f;
    const glm::vec3 phase(0.3f, 1.1f, 2.0f);
    EXPECT_EQ(preset.Envelope(0.0f), 1.0f);
    float previousEnvelope = 1.0f;
    // The loop runs past the duration of 0.5, so the bounds are also checked once the shake is
    // over.
    for (float t = 0.0f; t < 0.6f; t += 0.01f) {
        const float envelope = preset.Envelope(t);
        EXPECT_LE(envelope, previousEnvelope);
        previousEnvelope = envelope;
        const glm::vec3 offset = preset.PositionOffset(t, phase);
        // The envelope scales the amplitude, so it bounds the offset at every moment, whatever the
        // phase; 1e-6 only allows for rounding.
        EXPECT_LE(std::abs(offset.x), 0.5f * envelope + 1e-6f);
        EXPECT_LE(std::abs(offset.y), 0.2f * envelope + 1e-6f);
        EXPECT_EQ(offset.z, 0.0f);
    }
    // The end itself already counts as over: the offset is exactly zero at 0.5, not merely small.
    EXPECT_EQ(preset.PositionOffset(0.5f, phase), glm::vec3(0.0f));
    EXPECT_EQ(preset.RotationOffset(0.7f, phase), glm::vec3(0.0f));
    ShakePreset none = preset;
    none.duration = 0.0f;
    EXPECT_EQ(none.Envelope(0.0f), 0.0f) << "no duration, no shake (and no division by zero)";
}

TEST_F(CameraToolsTest, ShakerMovesTheLensAndReturnsItToRest) {
    Engine::SceneObject& rig = scene.CreateObject("GameCamera");
    Engine::SceneObject& lens = scene.CreateObject("Lens", &rig);
    // A rest position other than zero shows whether the shake returns the lens to where it was or
    // just clears its local position.
    lens.SetLocalPosition({0, 0.5f, 0});
    auto& shake = lens.AddComponent<CameraShake>();
    auto& shaker = scene.CreateObject("Shaker").AddComponent<CameraShaker>();
    shaker.SetShaker(&shake);
    scene.Start();
    ASSERT_EQ(CameraShaker::Instance(), &shaker);

    ShakePreset preset;
    preset.positionAmplitude = {0.4f, 0.4f, 0.4f};
    preset.duration = 0.5f;
    shaker.Shake(preset);
    shaker.Shake(preset); // on top of each other
    float largest = 0.0f;
    // 25 frames are about 0.42 seconds, still inside the duration of 0.5, so the shakes must be
    // running in every one of them.
    for (int frame = 0; frame < 25; ++frame) {
        Steps(1);
        largest = std::max(largest, glm::length(lens.LocalPosition() - glm::vec3(0, 0.5f, 0)));
        EXPECT_TRUE(shake.Shaking());
    }
    EXPECT_GT(largest, 0.05f);
    // Offsets of simultaneous shakes add up. One preset reaches at most 0.4 on each axis, a length
    // of about 0.69, so two stay within about 1.39.
    EXPECT_LE(largest, 2.0f * glm::length(preset.positionAmplitude));
    // Ten more frames make 35, about 0.58 seconds, which is past the end. The lens must then be
    // back exactly, hence the zero tolerance.
    Steps(10);
    EXPECT_FALSE(shake.Shaking());
    ExpectVecNear(lens.LocalPosition(), {0, 0.5f, 0}, 0.0f, "back at rest");
    ExpectVecNear(rig.Position(), {0, 0, 0}, 0.0f, "the glided object is never moved");

    // Three more shakes than can be held at once must neither be refused with an error nor leave
    // one running: 40 frames are about 0.67 seconds, longer than any of them lasts.
    for (std::size_t i = 0; i < CameraShake::MAX_SHAKES + 3; ++i)
        shaker.Shake(preset);
    Steps(40);
    EXPECT_FALSE(shake.Shaking()) << "a full set of shakes makes room and still ends";
}

} // namespace
} // namespace MovementTesting
