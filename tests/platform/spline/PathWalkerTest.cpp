/*
 * Drives a path walker through fixed scene steps and checks its progress, facing and completion
 * event. The path and the walker sit on separate objects, so moving one and turning the other can
 * be observed apart. Stepping the scene advances the walker's normalized time by distance walked
 * over path length; callers read the position from the walker, which turns its own object but does
 * not move it.
 */
#include "platform/spline/PathWalker.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/MemorySettings.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

constexpr float kStep = 1.0f / 60.0f;

void ExpectVecNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(glm::length(actual - expected), 0.0f, tolerance)
        << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected (" << expected.x
        << ", " << expected.y << ", " << expected.z << ")";
}

// A straight path of length 10 along +Z from the path object's origin, and a walker on a rider.
struct PathWalkerTest : ::testing::Test {
    // Declared before the references below, which are initialized from it in declaration order.
    Engine::Scene scene;
    Engine::MemorySettings settings;
    Engine::SceneObject& pathObject = scene.CreateObject("Path");
    Engine::PathSpline& spline = pathObject.AddComponent<Engine::PathSpline>();
    Engine::SceneObject& rider = scene.CreateObject("Rider");
    Engine::PathWalker& walker = rider.AddComponent<Engine::PathWalker>();
    int completions = 0;

    PathWalkerTest() {
        scene.SetSettings(&settings);
        const glm::vec3 points[] = {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}};
        spline.SetPoints(points);
        walker.SetSpline(&spline);
        walker.speed = 5.0f;
        walker.OnCompleted().Add([this] { ++completions; });
        scene.Start();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(kStep);
    }
};

TEST_F(PathWalkerTest, AdvancesAtConstantSpeedWithoutMovingItsObject) {
    // 60 steps of 1/60 s at speed 5 cover 5 of the 10 units. At double speed the other 5 take 30
    // steps.
    Steps(60);
    EXPECT_NEAR(walker.NormalizedTime(), 0.5f, 1e-4f);
    ExpectVecNear(walker.GetPosition(), {0, 0, 5}, 1e-3f);
    ExpectVecNear(rider.Position(), {0, 0, 0}, 1e-6f);
    walker.speed = 10.0f;
    Steps(30);
    ExpectVecNear(walker.GetPosition(), {0, 0, 10}, 1e-3f);
}

TEST_F(PathWalkerTest, PausedStandsStill) {
    walker.Paused = true;
    Steps(30);
    EXPECT_EQ(walker.NormalizedTime(), 0.0f);
    walker.Paused = false;
    Steps(30);
    EXPECT_GT(walker.NormalizedTime(), 0.0f);
}

TEST_F(PathWalkerTest, CompletesOnceAtTheEndAndReArmsOnReset) {
    // 150 steps are 2.5 s, enough for 12.5 units on a path of 10, so the walker spends about 30
    // steps at the end without raising the event again.
    Steps(150);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(walker.NormalizedTime(), 1.0f);
    ExpectVecNear(walker.GetPosition(), {0, 0, 10}, 1e-4f);

    walker.Reset();
    ExpectVecNear(walker.GetPosition(), {0, 0, 0}, 1e-4f);
    Steps(150);
    EXPECT_EQ(completions, 2);
}

TEST_F(PathWalkerTest, SettingTheEndDirectlyDoesNotRaiseCompletion) {
    walker.SetTime(1.0f);
    Steps(10);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(walker.Completed());
    // Going back from the end arms the event again; the last unit takes 0.2 s, about 12 of the 60
    // steps.
    walker.SetTime(0.9f);
    Steps(60);
    EXPECT_EQ(completions, 1);
}

TEST_F(PathWalkerTest, TimeIsClampedAndNanReadsAsStart) {
    walker.SetTime(2.0f);
    EXPECT_EQ(walker.NormalizedTime(), 1.0f);
    walker.SetTime(std::nanf(""));
    EXPECT_EQ(walker.NormalizedTime(), 0.0f);
}

TEST_F(PathWalkerTest, TurnsItsObjectTowardThePathWithItsOwnSmoothing) {
    // A quarter turn puts the forward axis square to the path, so the dot product starts near 0.
    rider.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    walker.SetRotationSmoothTime(0.1f);
    Steps(1);
    const float afterOne = glm::dot(rider.Forward(), glm::vec3(0, 0, 1));
    EXPECT_LT(afterOne, 0.5f) << "smoothing turns gradually";
    Steps(60);
    ExpectVecNear(rider.Forward(), {0, 0, 1}, 1e-3f);

    // Turned away again, or the zero smooth time would pass without any turning.
    rider.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    walker.SetRotationSmoothTime(0.0f);
    Steps(1);
    ExpectVecNear(rider.Forward(), {0, 0, 1}, 1e-5f);
}

TEST_F(PathWalkerTest, FlatLookModeStaysUprightOnASlope) {
    const glm::vec3 slope[] = {{0, 0, 0}, {0, 5, 5}, {0, 10, 10}};
    // The path climbs at 45 degrees, so forward has a y near 0.71; flat mode drops the climb and
    // keeps the heading.
    spline.SetPoints(slope);
    walker.SetRotationSmoothTime(0.0f);
    Steps(1);
    EXPECT_GT(rider.Forward().y, 0.5f) << "path mode climbs with the path";
    walker.SetLookMode(Engine::PathLookMode::Flat);
    Steps(1);
    ExpectVecNear(rider.Forward(), {0, 0, 1}, 1e-5f);
    ExpectVecNear(rider.Up(), {0, 1, 0}, 1e-5f);
}

TEST_F(PathWalkerTest, PathFollowsItsObjectAndNearestTimeIsInWorldSpace) {
    pathObject.SetPosition({3, 0, 0});
    // No step runs in between, so the walker must see the path object's new position at once.
    ExpectVecNear(walker.GetPosition(), {3, 0, 0}, 1e-4f);
    // The query lies one unit beside (3, 0, 7.5), which is 7.5 of 10 units along the path.
    EXPECT_NEAR(walker.GetVisualTime({4, 0, 7.5f}), 0.75f, 1e-3f);
}

TEST_F(PathWalkerTest, ZeroLengthPathNeitherWalksNorCompletes) {
    const glm::vec3 dot[] = {{1, 1, 1}, {1, 1, 1}};
    spline.SetPoints(dot);
    // Distance over a length of 0 is infinite or NaN, so neither may reach the normalized time or
    // count as arriving.
    Steps(30);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(std::isnan(walker.NormalizedTime()));
    ExpectVecNear(walker.GetPosition(), {1, 1, 1}, 1e-5f);
}

TEST_F(PathWalkerTest, WithoutSplineItAnswersTheOriginAndStandsStill) {
    walker.SetSpline(nullptr);
    Steps(5);
    EXPECT_EQ(walker.NormalizedTime(), 0.0f);
    ExpectVecNear(walker.GetPosition(), {0, 0, 0}, 0.0f);
    EXPECT_EQ(walker.GetVisualTime({5, 5, 5}), 0.0f);
}

} // namespace
