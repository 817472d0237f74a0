/*
 * Steps a scene by fixed amounts and checks the tweens that belong to it: float values, delayed
 * calls and jumps. The fixture does not start the scene; stepping alone advances the tweens. Float
 * and delayed calls return an id, through which a test kills, links or queries the tween, and a
 * finished tween gives its slot back for reuse.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Engine::Tweens;

class TweensTest : public ::testing::Test {
protected:
    Engine::Scene scene;
    Tweens& tweens = Tweens::Of(scene);

    void Steps(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i)
            scene.Step(dt);
    }
};

TEST_F(TweensTest, FloatReachesItsEndExactlyThenCompletesOnce) {
    std::vector<float> values;
    int completed = 0;
    tweens.Float(
        0.0f, 10.0f, 0.35f, [&](float v) { values.push_back(v); }, [&] { ++completed; });
    Steps(6);
    ASSERT_EQ(values.size(), 4u); // 0.1, 0.2, 0.3, then clamped to the end
    // The first step is 0.1 of 0.35 s, so the value is 10 / 3.5 = 2.857. Steps five and six are
    // there to reveal a repeated update or completion.
    EXPECT_NEAR(values[0], 10.0f / 3.5f, 1e-4f);
    EXPECT_FLOAT_EQ(values.back(), 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweensTest, EasesShapeProgressAndKeepTheEnds) {
    for (Engine::Ease ease :
         {Engine::Ease::Linear, Engine::Ease::InQuad, Engine::Ease::OutQuad, Engine::Ease::InOutQuad}) {
        EXPECT_FLOAT_EQ(Engine::Evaluate(ease, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(Engine::Evaluate(ease, 1.0f), 1.0f);
    }
    EXPECT_LT(Engine::Evaluate(Engine::Ease::InQuad, 0.5f), 0.5f);
    EXPECT_GT(Engine::Evaluate(Engine::Ease::OutQuad, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Engine::Evaluate(Engine::Ease::InOutQuad, 0.5f), 0.5f);
}

TEST_F(TweensTest, DelayedCallWaitsScaledTimeUnlessItIgnoresTheScale) {
    int scaled = 0;
    int real = 0;
    tweens.DelayedCall(0.5f, [&] { ++scaled; });
    const Engine::TweenId id = tweens.DelayedCall(0.5f, [&] { ++real; });
    tweens.SetIgnoreTimeScale(id, true);
    // Five steps are 0.5 s of real time but only 0.25 s scaled, so the call that ignores the scale
    // fires first and the other needs ten steps.
    scene.GetTime().SetTimeScale(0.5f);
    Steps(5);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);
    Steps(5);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweensTest, JumpFollowsAnArcAndLandsOnTheEnd) {
    Engine::SceneObject& body = scene.CreateObject("Body");
    body.SetPosition({0, 1, 0});
    bool landed = false;
    // The height of 4 is added to the line between start and end, both at y 1, so the top is at y
    // 5.
    tweens.Jump(body, {0, 1, 10}, 4.0f, 1, 1.0f, [&] { landed = true; });
    Steps(5);
    // Half way: half the distance, at the top of the arc.
    EXPECT_NEAR(body.Position().z, 5.0f, 1e-4f);
    EXPECT_NEAR(body.Position().y, 1.0f + 4.0f, 1e-4f);
    EXPECT_FALSE(landed);
    Steps(5);
    EXPECT_TRUE(landed);
    EXPECT_NEAR(body.Position().z, 10.0f, 1e-5f);
    EXPECT_NEAR(body.Position().y, 1.0f, 1e-5f);
}

TEST_F(TweensTest, KillStopsQuietlyOrCompletesWhenAsked) {
    float last = -1.0f;
    int completed = 0;
    Engine::TweenId quiet = tweens.Float(
        0.0f, 1.0f, 1.0f, [&](float v) { last = v; }, [&] { ++completed; });
    Steps(2);
    tweens.Kill(quiet);
    // Kill clears the id it is given. The 20 steps that follow run well past the 1 s duration, so
    // a tween still alive would show.
    EXPECT_FALSE(quiet);
    Steps(20);
    EXPECT_NEAR(last, 0.2f, 1e-5f);
    EXPECT_EQ(completed, 0);

    Engine::TweenId loud = tweens.Float(
        0.0f, 1.0f, 1.0f, [&](float v) { last = v; }, [&] { ++completed; });
    // No step has run yet, so both the end value and the completion must come from within this
    // call.
    tweens.Kill(loud, true);
    EXPECT_FLOAT_EQ(last, 1.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, AStaleIdNeverReachesTheTweenThatReusedItsSlot) {
    Engine::TweenId first = tweens.DelayedCall(0.1f, [] {});
    Engine::TweenId stale = first;
    Steps(1);
    EXPECT_FALSE(tweens.IsActive(stale));
    int fired = 0;
    const Engine::TweenId second = tweens.DelayedCall(1.0f, [&] { ++fired; });
    EXPECT_EQ(second.index, stale.index); // the slot is reused
    // Both ids share an index, so something else in them must tell them apart; a kill that reached
    // the new tween would complete it and raise fired.
    tweens.Kill(stale, true);
    EXPECT_TRUE(tweens.IsActive(second));
    EXPECT_EQ(fired, 0);
}

TEST_F(TweensTest, LinkedTweenDiesWithItsTargetWithoutCompleting) {
    Engine::SceneObject& owner = scene.CreateObject("Owner");
    Engine::SceneObject& moved = scene.CreateObject("Moved");
    int completed = 0;
    const Engine::TweenId linked = tweens.DelayedCall(1.0f, [&] { ++completed; });
    // The delayed call has no object of its own and needs an explicit link; the jump is tied to
    // the object it moves without one.
    tweens.SetLink(linked, owner);
    tweens.Jump(moved, {5, 0, 0}, 1.0f, 1, 1.0f, [&] { ++completed; });
    Steps(1);
    scene.Destroy(owner);
    scene.Destroy(moved);
    Steps(20);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweensTest, CallbacksMayKillTheirOwnTweenAndStartNewOnes) {
    Engine::TweenId self;
    int updates = 0;
    int chained = 0;
    // The callback captures self by reference because the id is assigned only after Float returns;
    // it is read on the first step.
    self = tweens.Float(0.0f, 1.0f, 1.0f, [&](float) {
        ++updates;
        tweens.Kill(self);
        // Started inside an advance: its first step is on the next frame.
        tweens.DelayedCall(0.0f, [&] { ++chained; });
    });
    Steps(1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(chained, 0);
    Steps(1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(chained, 1);
}

TEST_F(TweensTest, PoolStopsGrowingOnceWarm) {
    tweens.Reserve(4);
    for (int round = 0; round < 10; ++round) {
        // Each 0.05 s call finishes within one 0.1 s step, so the slots are free before the next
        // round and 40 calls fit in 4 slots.
        for (int i = 0; i < 4; ++i)
            tweens.DelayedCall(0.05f, [] {});
        Steps(1);
    }
    EXPECT_EQ(tweens.SlotCount(), 4u);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

} // namespace
