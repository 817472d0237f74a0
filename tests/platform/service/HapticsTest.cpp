/*
 * Checks that haptic pulses are recorded with their times and forwarded to a backend when one is
 * attached. Records wait in a capped list until they are taken, while a running total keeps
 * counting.
 */
#include "platform/service/Haptics.h"

#include "platform/core/Scene.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {
using namespace Engine;

struct Motor : HapticsBackend {
    void Pulse(float seconds) override { played.push_back(seconds); }
    std::vector<float> played;
};

TEST(Haptics, PulsesAreRecordedWithTheirTimesAndReachTheBackend) {
    Scene scene;
    scene.Start();
    Haptics& haptics = Haptics::Of(scene);
    EXPECT_EQ(&haptics, &Haptics::Of(scene)) << "one per scene";
    haptics.Initialize();
    EXPECT_TRUE(haptics.Initialized());

    // Half speed separates the two clocks: three steps of 0.1 s give 0.15 s of game time and 0.3 s
    // of real time.
    scene.GetTime().SetTimeScale(0.5f);
    for (int i = 0; i < 3; ++i)
        scene.Step(0.1f);
    // No backend is attached yet, so this pulse is recorded but not played: four records, three
    // played lengths.
    haptics.Pulse();
    Motor motor;
    haptics.SetBackend(&motor);
    scene.Step(0.1f);
    haptics.Pulse(0.1f);
    // NaN falls back to the short pulse, and the 60 s request below is cut to the maximum.
    haptics.Pulse(std::numeric_limits<float>::quiet_NaN());
    haptics.Pulse(60.0f);
    // The motor is destroyed before the scene, so it is detached first.
    haptics.SetBackend(nullptr);

    EXPECT_EQ(haptics.PulseCount(), 4u);
    ASSERT_EQ(haptics.Pending().size(), 4u);
    const Haptics::PulseRecord& first = haptics.Pending()[0];
    EXPECT_NEAR(first.time, 0.15, 1e-6) << "scaled game time";
    EXPECT_NEAR(first.realTime, 0.3, 1e-6);
    EXPECT_EQ(first.frame, 3);
    EXPECT_FLOAT_EQ(first.seconds, Haptics::SHORT_PULSE);
    EXPECT_EQ(haptics.Pending()[1].frame, 4);
    EXPECT_EQ(motor.played, (std::vector<float>{0.1f, Haptics::SHORT_PULSE, Haptics::MAX_PULSE}))
        << "bad lengths are repaired";

    std::vector<Haptics::PulseRecord> taken;
    haptics.TakePending(taken);
    EXPECT_EQ(taken.size(), 4u);
    EXPECT_TRUE(haptics.Pending().empty());
    EXPECT_EQ(haptics.PulseCount(), 4u) << "the count goes on";
}

TEST(Haptics, PulsesNobodyTakesAreCapped) {
    Scene scene;
    Haptics& haptics = Haptics::Of(scene);
    // One step per pulse ties pulse i to frame i + 1. Ten too many push out frames 1 to 10,
    // leaving frame 11 in front.
    for (std::size_t i = 0; i < Haptics::MAX_PENDING + 10; ++i) {
        scene.Step(0.01f);
        haptics.Pulse();
    }
    EXPECT_EQ(haptics.Pending().size(), Haptics::MAX_PENDING);
    EXPECT_EQ(haptics.DroppedCount(), 10u);
    EXPECT_EQ(haptics.Pending().front().frame, 11) << "the oldest made room";
}

} // namespace
