/*
 * Exercises the small helpers for lists and object trees, and the components that set layers, spin
 * an object or face it to a camera. The list helpers run on plain containers with seeded
 * generators, so a failure repeats exactly. The others run in a real scene: objects are wired
 * first, Start wakes the components, and Step advances time by a chosen amount, which makes the
 * expected angles exact sums.
 */
#include "flow/ArrayExtensions.h"
#include "flow/AutoRotate.h"
#include "flow/LookAtCamera.h"
#include "flow/SetLayerOnAwake.h"
#include "flow/TransformExtensions.h"
#include "platform/core/Scene.h"
#include "platform/settings/MemorySettings.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <vector>

using namespace Morvane;

TEST(ArrayExtensionsTest, ShuffleOfNoneOrOneElementChangesNothing) {
    Engine::Random random(7);
    std::vector<int> empty;
    ArrayExtensions::Shuffle(empty, random);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{42};
    ArrayExtensions::Shuffle(one, random);
    EXPECT_EQ(one, std::vector<int>{42});
}

// With 6000 runs over 3! = 6 orders, about 1000 of each are expected and 200 either way is
// allowed. Chance alone spreads a count by about 29, so only a biased shuffle should fall outside.
TEST(ArrayExtensionsTest, ShuffleKeepsTheElementsAndReachesEveryOrderEvenly) {
    Engine::Random random(11);
    std::map<std::array<int, 3>, int> seen;
    constexpr int Runs = 6000;
    for (int run = 0; run < Runs; ++run) {
        std::array<int, 3> items{0, 1, 2};
        ArrayExtensions::Shuffle(std::span<int>(items), random);
        std::array<int, 3> sorted = items;
        std::sort(sorted.begin(), sorted.end());
        // Sorting a copy shows that no element was lost or doubled, while the shuffled order stays
        // intact for counting.
        ASSERT_EQ(sorted, (std::array<int, 3>{0, 1, 2}));
        ++seen[items];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen)
        EXPECT_NEAR(count, Runs / 6, Runs / 6 / 5) << "orders are equally likely";
}

TEST(ListExtensionsTest, FirstOrNone) {
    std::vector<int> list{3, 4};
    // The result points at the element inside the list, not at a copy, and null stands for an
    // empty list.
    EXPECT_EQ(ListExtensions::First(list), &list[0]);
    std::vector<int> empty;
    EXPECT_EQ(ListExtensions::First(empty), nullptr);
}

namespace {

struct SceneTest : ::testing::Test {
    Engine::Scene scene;
    Engine::MemorySettings settings;
    // The settings are handed over before a test creates objects, so components find a store when
    // they wake.
    SceneTest() { scene.SetSettings(&settings); }
};

} // namespace

// A1 comes before B because a branch is finished before its next sibling; going level by level
// would give A, B, A1.
TEST_F(SceneTest, GetAllChildrenIsDepthFirstInChildOrder) {
    Engine::SceneObject& parent = scene.CreateObject("P");
    Engine::SceneObject& a = scene.CreateObject("A", &parent);
    Engine::SceneObject& a1 = scene.CreateObject("A1", &a);
    Engine::SceneObject& b = scene.CreateObject("B", &parent);
    std::vector<Engine::SceneObject*> list{&parent};
    TransformExtensions::GetAllChildren(parent, list);
    EXPECT_EQ(list, (std::vector<Engine::SceneObject*>{&parent, &a, &a1, &b}))
        << "appends, after what was there";
}

TEST_F(SceneTest, LayerToHierarchyAndDestroyChildren) {
    Engine::SceneObject& root = scene.CreateObject("Model");
    Engine::SceneObject& body = scene.CreateObject("Body", &root);
    Engine::SceneObject& hand = scene.CreateObject("Hand", &body);
    scene.Start();
    TransformExtensions::SetLayerToHierarchy(root, 5);
    EXPECT_EQ(root.Layer(), 5);
    EXPECT_EQ(body.Layer(), 5);
    EXPECT_EQ(hand.Layer(), 5);

    Engine::SceneObject& page = scene.CreateObject("Page");
    scene.CreateObject("Item1", &page);
    scene.CreateObject("Item2", &page);
    TransformExtensions::DestroyChildren(page);
    // The count is read after a frame, which gives the removal time to take effect.
    scene.Step(1.0f / 60);
    EXPECT_EQ(page.ChildCount(), 0u);
}

TEST_F(SceneTest, SetLayerOnAwakeSetsItsTargetsWhenCreated) {
    Engine::SceneObject& a = scene.CreateObject("A");
    Engine::SceneObject& b = scene.CreateObject("B");
    auto& setter = scene.CreateObject("Setter").AddComponent<SetLayerOnAwake>();
    // Targets and layer are set after the component is added but before Start, which is when they
    // are applied.
    setter.SetTargets({&a, &b});
    setter.SetLayer(3);
    scene.Start();
    EXPECT_EQ(a.Layer(), 3);
    EXPECT_EQ(b.Layer(), 3);
}

TEST_F(SceneTest, AutoRotateTurnsAboutItsForwardOnlyWhileOn) {
    Engine::SceneObject& wheel = scene.CreateObject("Wheel");
    wheel.SetPosition({1, 2, 3});
    auto& rotate = wheel.AddComponent<AutoRotate>();
    rotate.RotateSpeed = 90.0f;
    scene.Start();
    scene.Step(0.5f);
    EXPECT_FALSE(rotate.IsOn()) << "off unless RunOnStart";
    EXPECT_NEAR(wheel.EulerAngles().z, 0.0f, 1e-3f);

    rotate.Toggle(true);
    // 90 degrees a second for half a second gives 45.
    scene.Step(0.5f);
    EXPECT_NEAR(wheel.EulerAngles().z, 45.0f, 1e-3f);
    EXPECT_EQ(wheel.Position(), glm::vec3(1, 2, 3)) << "turns about its own position";
    // Turning about the forward axis leaves that axis where it was; a turn about another axis
    // would tilt it.
    EXPECT_NEAR(glm::dot(wheel.Forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
    rotate.Toggle(false);
    scene.Step(0.5f);
    // Still 45: a wheel that kept turning would now stand at 90.
    EXPECT_NEAR(wheel.EulerAngles().z, 45.0f, 1e-3f);
}

TEST_F(SceneTest, AutoRotateRunOnStartSwitchesOnBeforeTheFirstTick) {
    auto& rotate = scene.CreateObject("Gem").AddComponent<AutoRotate>();
    rotate.RunOnStart = true;
    scene.Start();
    scene.Step(1.0f / 60);
    EXPECT_TRUE(rotate.IsOn());
}

TEST_F(SceneTest, LookAtCameraFacesTheCameraAndSurvivesBeingStraightBelowIt) {
    Engine::SceneObject& camera = scene.CreateObject("Camera");
    camera.SetPosition({0, 0, 10});
    Engine::SceneObject& label = scene.CreateObject("Label");
    auto& look = label.AddComponent<LookAtCamera>();
    look.SetTarget(&camera);
    scene.Start();
    scene.Step(1.0f / 60);
    EXPECT_NEAR(glm::dot(label.Forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-5f);

    // The direction to the camera is now parallel to the up axis. Their cross product is zero, and
    // normalising it would fill the rotation with NaN.
    camera.SetPosition({0, 10, 0});
    scene.Step(1.0f / 60);
    const glm::quat q = label.Rotation();
    EXPECT_FALSE(std::isnan(q.w) || std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z));

    // The label still has this camera as its target. Two steps cover the frame of the removal and
    // one after it; finishing them without a crash is the check.
    scene.Destroy(camera);
    scene.Step(1.0f / 60);
    scene.Step(1.0f / 60); // a camera gone is no fault
}
