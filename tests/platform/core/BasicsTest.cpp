/*
 * Checks three small building blocks: references that notice when their object is gone, seeded
 * random numbers and the frame clock.
 */
#include "platform/core/Handle.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>
#include <set>

using namespace Engine;

TEST(RefTest, ReadsNoneOnceItsTargetIsFreedEvenIfTheSlotIsReused) {
    Scene scene;
    SceneObject& a = scene.CreateObject("a");
    Ref<SceneObject> ref = &a;
    scene.Destroy(a);
    // Destroy on an object takes effect at the end of the frame, so a step is needed first.
    scene.Step(0.016f);
    EXPECT_FALSE(ref);
    SceneObject& b = scene.CreateObject("b"); // likely takes the freed slot
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<SceneObject>(&b));
}

TEST(RandomTest, SameSeedSameNumbersAndRangesHoldTheirBounds) {
    Random a(42), b(42);
    std::set<int> ints;
    for (int i = 0; i < 2000; ++i) {
        // Both generators must make the same calls in the same order to stay in step.
        const float fa = a.Range(2.0f, 3.0f);
        EXPECT_EQ(fa, b.Range(2.0f, 3.0f));
        EXPECT_GE(fa, 2.0f);
        EXPECT_LE(fa, 3.0f);
        const int n = a.Range(0, 5);
        EXPECT_EQ(n, b.Range(0, 5));
        ints.insert(n);
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2, 3, 4})) << "upper bound excluded, all others reached";
    EXPECT_EQ(a.Range(3, 3), 3);
    EXPECT_EQ(a.Range(5, 2), 5);
}

TEST(TimeTest, ScaledAndRealTimeAndFrameCount) {
    Time t;
    t.Advance(0.5f);
    t.SetTimeScale(0.5f);
    // Scaled time is 0.5 + 0.5 * 0.5 = 0.75; real time ignores the scale.
    t.Advance(0.5f);
    EXPECT_DOUBLE_EQ(t.TimeSinceStart(), 0.75);
    EXPECT_DOUBLE_EQ(t.RealTimeSinceStart(), 1.0);
    EXPECT_FLOAT_EQ(t.DeltaTime(), 0.25f);
    EXPECT_EQ(t.FrameCount(), 2);
}
