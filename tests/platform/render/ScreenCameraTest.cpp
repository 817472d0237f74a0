/*
 * Checks the camera's mapping between world points and screen points, whose x and y are pixels and
 * whose z is depth along the forward axis. The fixture tests share one posed camera and
 * cross-check its conversions against each other: points go through both directions, rays are
 * compared with unprojected points, and the matrices must land on the same pixels. The
 * free-standing tests start from a default camera instead, with screen positions worked out from
 * trigonometry or with setter input that must be repaired.
 */
#include "platform/render/ScreenCamera.h"

#include "platform/core/Smoothing.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using Engine::ScreenCamera;

// Compares by the length of the difference, so the tolerance bounds the whole vector error and not
// each component. A failure is non-fatal, which lets a loop over several points go on and report
// the rest.
void ExpectVecNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(glm::length(actual - expected), 0.0f, tolerance)
        << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected (" << expected.x
        << ", " << expected.y << ", " << expected.z << ")";
}

// A portrait phone camera above and behind the origin, looking down at it and turned to the side.
class TiltedCamera : public ::testing::Test {
protected:
    void SetUp() override {
        camera.SetPosition({2.0f, 5.0f, -8.0f});
        // The direction runs from the camera to (0, 1, 0), so it depends on the position set just
        // before; swapping the two calls would aim the camera from the wrong place.
        camera.SetRotation(Engine::LookRotation(glm::vec3(0.0f, 1.0f, 0.0f) - camera.Position()));
        camera.SetFieldOfView(60.0f);
        camera.SetClipPlanes(0.3f, 500.0f);
        camera.SetScreenSize(1080, 1920);
    }
    ScreenCamera camera;
};

TEST_F(TiltedCamera, ScreenToWorldToScreenRoundTrip) {
    // Depths from 0.5 to 499 stay between the clip planes at 0.3 and 500. The pixel (-200, 2500)
    // lies outside the 1080 by 1920 screen, so the mapping must extrapolate and not clamp to the
    // edges.
    const glm::vec3 screens[] = {{0, 0, 1},         {1080, 1920, 50}, {540, 960, 10},
                                 {100, 1800, 0.5f}, {-200, 2500, 30}, {1079.5f, 0.5f, 499}};
    for (const glm::vec3& screen : screens) {
        const glm::vec3 world = camera.ScreenToWorldPoint(screen);
        // The allowed error grows with depth because depth itself is one of the compared
        // components: 0.001 up to depth 1, but 0.499 at depth 499.
        ExpectVecNear(camera.WorldToScreenPoint(world), screen, 1e-3f * std::max(1.0f, screen.z));
    }
}

TEST_F(TiltedCamera, WorldToScreenToWorldRoundTrip) {
    const glm::vec3 worlds[] = {{0, 1, 0}, {3, 0, 4}, {-6, 2, 10}, {2, 5, 20}, {10, -3, 2}};
    for (const glm::vec3& world : worlds) {
        const glm::vec3 screen = camera.WorldToScreenPoint(world);
        // The points are picked in front of the camera. The assertion is fatal so that a point
        // with no positive depth stops the test before being unprojected.
        ASSERT_GT(screen.z, 0.0f);
        // Here the tolerance follows the distance from the eye, since float error in the rebuilt
        // position scales with it: (2, 5, 20) is 28 units away and may be off by 0.0028.
        ExpectVecNear(camera.ScreenToWorldPoint(screen), world,
                      1e-4f * glm::length(world - camera.Position()));
    }
}

TEST_F(TiltedCamera, CentreRayIsTheForwardAxis) {
    const Engine::Ray ray = camera.ScreenPointToRay({540.0f, 960.0f});
    const glm::vec3 forward = camera.Rotation() * glm::vec3(0, 0, 1);
    ExpectVecNear(ray.direction, forward, 1e-6f);
    // Rays start on the near plane, not at the eye, so the centre ray's origin is 0.3 units ahead
    // of the camera position.
    ExpectVecNear(ray.origin, camera.Position() + forward * camera.NearClip(), 1e-5f);
    ExpectVecNear(camera.Forward(), forward, 1e-6f);
    // The look-at target sits in the middle of the screen at its distance along forward.
    const glm::vec3 target = camera.WorldToScreenPoint({0, 1, 0});
    // The offset from the camera to the target is (-2, -4, 8), so the expected depth is the square
    // root of 84, about 9.165. Depth equals distance here because the target lies exactly on the
    // forward axis.
    ExpectVecNear(target, {540, 960, glm::length(glm::vec3(0, 1, 0) - camera.Position())}, 1e-3f);
}

TEST_F(TiltedCamera, RaysPassThroughTheirScreenPoints) {
    for (const glm::vec2 pixel :
         {glm::vec2(0, 0), glm::vec2(1080, 0), glm::vec2(300, 1500), glm::vec2(900, 200)}) {
        const Engine::Ray ray = camera.ScreenPointToRay(pixel);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-6f);
        EXPECT_GT(glm::dot(ray.direction, camera.Forward()), 0.0f);
        // A pixel's points at different depths lie on one line through the eye. The direction from
        // the near-plane origin to the point at depth 40 must therefore equal the ray's direction,
        // even though neither end is the eye.
        const glm::vec3 far = camera.ScreenToWorldPoint({pixel, 40.0f});
        ExpectVecNear(glm::normalize(far - ray.origin), ray.direction, 1e-5f);
        // Near-plane points are tiny in world units, so a pixel there is float-sensitive.
        ExpectVecNear(camera.WorldToScreenPoint(ray.origin), {pixel, camera.NearClip()}, 1e-2f);
    }
}

TEST_F(TiltedCamera, MatricesAgreeWithTheScreenMapping) {
    const glm::mat4 viewProjection = camera.ViewProjectionMatrix();
    const glm::vec3 worlds[] = {{0, 1, 0}, {3, 0, 4}, {-6, 2, 10}, {10, -3, 2}};
    for (const glm::vec3& world : worlds) {
        const glm::vec3 screen = camera.WorldToScreenPoint(world);
        const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
        // The perspective divide brings clip coordinates to the range -1 to 1 inside the frustum.
        // The lines below map that to pixels: 0 becomes 540 across, and +1 in y becomes 1920, so
        // screen y grows upwards.
        const glm::vec3 ndc = glm::vec3(clip) / clip.w;
        EXPECT_NEAR((ndc.x + 1.0f) * 0.5f * 1080.0f, screen.x, 1e-2f);
        EXPECT_NEAR((ndc.y + 1.0f) * 0.5f * 1920.0f, screen.y, 1e-2f);
        // View space keeps the scene in front at positive z, so the view-space z can be compared
        // with the screen depth without a sign change.
        EXPECT_NEAR((camera.ViewMatrix() * glm::vec4(world, 1.0f)).z, screen.z, 1e-4f);
    }
    // OpenGL depth: -1 on the near plane, +1 on the far plane.
    for (const auto& [depth, expected] : {std::pair{0.3f, -1.0f}, std::pair{500.0f, 1.0f}}) {
        // The pixel (200, 700) is off centre on purpose: normalised depth must depend on the
        // distance along the forward axis and not on where in the image the point lies.
        const glm::vec4 clip = viewProjection * glm::vec4(camera.ScreenToWorldPoint({200, 700, depth}), 1.0f);
        EXPECT_NEAR(clip.z / clip.w, expected, 1e-4f) << "depth " << depth;
    }
}

TEST(ScreenCamera, AxesAndFrustumEdges) {
    ScreenCamera camera; // at the origin facing +Z
    camera.SetFieldOfView(60.0f);
    camera.SetScreenSize(1000, 500);
    // The field of view is vertical, so half of 60 degrees spans the upper half of the screen. At
    // depth 5 that is about 2.887 units, and the 1000 by 500 screen doubles it to about 5.774
    // across.
    const float halfHeight = std::tan(glm::radians(30.0f)) * 5.0f;
    const float halfWidth = halfHeight * 2.0f;
    // Local +X is screen right, +Y is screen up, and the frustum's edges are the screen's edges.
    ExpectVecNear(camera.WorldToScreenPoint({0, 0, 5}), {500, 250, 5}, 1e-3f);
    ExpectVecNear(camera.WorldToScreenPoint({halfWidth, 0, 5}), {1000, 250, 5}, 1e-2f);
    ExpectVecNear(camera.WorldToScreenPoint({-halfWidth, halfHeight, 5}), {0, 500, 5}, 1e-2f);
    ExpectVecNear(camera.WorldToScreenPoint({0, -halfHeight, 5}), {500, 0, 5}, 1e-2f);
    // Behind the camera the depth is negative.
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -5}).z, 0.0f);
    // The camera's own plane gives a finite, far-off-screen answer instead of infinity.
    const glm::vec3 edge = camera.WorldToScreenPoint({1, 0, 0});
    EXPECT_TRUE(std::isfinite(edge.x) && std::isfinite(edge.y));
    EXPECT_GT(edge.x, 1e5f);

    // Turning the camera to face +X puts world -Z on the screen's right.
    camera.SetRotation(Engine::LookRotation({1, 0, 0}));
    EXPECT_GT(camera.WorldToScreenPoint({5, 0, -1}).x, 500.0f);
}

TEST(ScreenCamera, SettersKeepTheModelUsable) {
    ScreenCamera camera;
    camera.SetScreenSize(0, -3);
    EXPECT_EQ(camera.ScreenWidth(), 1);
    EXPECT_EQ(camera.ScreenHeight(), 1);
    // NaN compares false with everything, so the check below passes only if the setter has kept it
    // out of the stored angle.
    camera.SetFieldOfView(std::nanf(""));
    EXPECT_GT(camera.FieldOfView(), 0.0f);
    camera.SetFieldOfView(400.0f);
    EXPECT_LT(camera.FieldOfView(), 180.0f);
    // Both values are unusable: a near plane of 0 breaks the perspective depth terms, and the far
    // plane would lie behind the near one. The setter must restore 0 < near < far.
    camera.SetClipPlanes(0.0f, -1.0f);
    EXPECT_GT(camera.NearClip(), 0.0f);
    EXPECT_GT(camera.FarClip(), camera.NearClip());
    // An infinite far plane and a zero quaternion, which has no length to normalise by, would each
    // spread NaN or infinity into the matrices if stored as given.
    camera.SetClipPlanes(0.1f, INFINITY);
    camera.SetRotation(glm::quat(0.0f, 0.0f, 0.0f, 0.0f));
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            ASSERT_TRUE(std::isfinite(camera.ViewProjectionMatrix()[column][row]));
    const glm::vec3 screen = camera.WorldToScreenPoint({1, 2, 3});
    EXPECT_TRUE(std::isfinite(screen.x) && std::isfinite(screen.y) && std::isfinite(screen.z));
}

} // namespace
