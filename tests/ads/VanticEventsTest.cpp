/*
 * Checks the exact names, kinds and values that the events component writes to the scene's
 * analytics records. The fixture builds a scene with a level manager at level 7, steps it once and
 * clears the records, so what a test reads comes from its own calls. Reward, interstitial,
 * progression and duration events are then sent and read back in order. A last test runs the
 * component with no level manager and expects level 0 in the names.
 */
#include "ads/VanticEvents.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "platform/core/Scene.h"
#include "platform/service/Analytics.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Morvane;
using Engine::Analytics;

namespace {

// A catalogue standing at level 7 (six levels beaten) and the events component wired to it.
class VanticEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.SetSettings(&settings);
        // Stored before the manager is added and the scene starts. Six beaten levels make the
        // current number 7, the suffix expected throughout the fixture's tests.
        settings.SetInt(LevelManager::HOW_MANY_LEVELS_NAME, 6);
        Engine::SceneObject& managers = scene.CreateObject("Managers");
        manager = &managers.AddComponent<LevelManager>();
        std::vector<std::shared_ptr<Level>> levels;
        // Three levels are fewer than the current number, so the 7 in the names shows that the
        // number sent is not limited by the catalogue's size.
        for (int i = 0; i < 3; ++i)
            levels.push_back(std::make_shared<Level>());
        manager->SetLevels(levels);
        events = &managers.AddComponent<VanticEvents>();
        events->SetManager(manager);
        scene.Start();
        scene.Step(1.0f / 60);
        // Drops whatever starting the scene recorded, so tests can count records from zero.
        analytics().Clear();
    }

    Analytics& analytics() { return Analytics::Of(scene); }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& record : analytics().Records())
            names.push_back(record.name);
        return names;
    }

    Engine::Scene scene;
    Engine::MemorySettings settings;
    LevelManager* manager = nullptr;
    VanticEvents* events = nullptr;
};

TEST_F(VanticEventsTest, RewardEventsJoinTheirPartsWithoutSeparators) {
    ASSERT_EQ(events->LevelID(), 7);
    // Each row pairs a call with the full name it must produce. Most names end in the level
    // number, but the overloads given 12 end in that number instead, and the first-taken event
    // carries no number at all.
    const std::vector<std::pair<std::function<void()>, std::string>> cases{
        {[&] { events->RewardSuggested("Defeat_Revive_Ad"); }, "Rewarded:Defeat_Revive_Ad:Suggested:7"},
        {[&] { events->RewardTriggered("Defeat_Revive_Ad"); }, "Rewarded:Defeat_Revive_Ad:Triggered:7"},
        {[&] { events->RewardOpened("Special_Monster_Ride_Ad"); },
         "Rewarded:Special_Monster_Ride_Ad:Opened:7"},
        {[&] { events->RewardFailed("Monster_Unlocked_Ad_Yeti"); },
         "Rewarded:Monster_Unlocked_Ad_Yeti:Failed:7"},
        {[&] { events->RewardTaken("Defeat_Revive_Ad"); }, "Rewarded:Defeat_Revive_Ad:Taken:7"},
        {[&] { events->RewardClosed("Defeat_Revive_Ad"); }, "Rewarded:Defeat_Revive_Ad:Closed:7"},
        {[&] { events->RewardTaken("Progress_2x_Gems_Ad", 12); }, "Rewarded:Progress_2x_Gems_Ad:Taken:12"},
        {[&] { events->RewardClosed("Progress_2x_Gems_Ad", 12); }, "Rewarded:Progress_2x_Gems_Ad:Closed:12"},
        {[&] { events->RewardFirstTakenEver("Defeat_Revive_Ad"); },
         "Rewarded:FirstWatchedSession:Defeat_Revive_Ad"},
        {[&] { events->InterstitialReady(); }, "Interstitials:EndLevel:Ready:7"},
        {[&] { events->InterstitialLoadFailed(); }, "Interstitials:EndLevel:LoadFailed:7"},
        {[&] { events->InterstitialShowSucceeded(); }, "Interstitials:EndLevel:ShowSucceeded:7"},
        {[&] { events->InterstitialShowFailed(); }, "Interstitials:EndLevel:Failed:7"},
        {[&] { events->InterstitialClosed(); }, "Interstitials:EndLevel:Closed:7"},
    };
    for (const auto& [send, name] : cases) {
        analytics().Clear();
        send();
        // Asserts rather than expects, because the next line indexes the first record and would
        // read past the end if nothing was sent.
        ASSERT_EQ(analytics().Records().size(), 1u) << name;
        const auto& record = analytics().Records()[0];
        EXPECT_EQ(record.kind, Analytics::Record::Kind::Design);
        EXPECT_EQ(record.name, name);
        EXPECT_EQ(record.value, 0.0f);
    }
}

TEST_F(VanticEventsTest, LevelEventsCarryTheCurrentNumber) {
    events->LevelStarted();
    events->LevelComplete();
    events->LevelFailed();
    events->LevelReached();
    const auto& records = analytics().Records();
    ASSERT_EQ(records.size(), 4u);
    // Only the first three calls send progression records; the fourth, level reached, is checked
    // separately by its name and value.
    const Analytics::ProgressionStatus statuses[]{Analytics::ProgressionStatus::Start,
                                                  Analytics::ProgressionStatus::Complete,
                                                  Analytics::ProgressionStatus::Fail};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(records[i].kind, Analytics::Record::Kind::Progression);
        EXPECT_EQ(records[i].status, statuses[i]);
        EXPECT_EQ(records[i].name, "7");
        EXPECT_EQ(records[i].score, 0);
    }
    EXPECT_EQ(records[3].name, "Levels:Reached:7");
    // The fixture's single step is the only time that has passed, so adding steps to SetUp would
    // change this value.
    EXPECT_FLOAT_EQ(records[3].value, 1.0f / 60) << "seconds since the game started";
}

TEST_F(VanticEventsTest, LevelDurationIsSentWithAtMostTwoDecimals) {
    events->LevelDuration();
    ASSERT_EQ(analytics().Records().size(), 1u);
    EXPECT_EQ(analytics().Records()[0].name, "Level:7:Duration");

    // Worked through, 12.3456 becomes 1234.56 hundredths, rounds to 1235 and gives 12.35, while
    // 0.004 is 0.4 hundredths and drops to 0. The 99.999 row shows rounding carrying into the
    // whole part.
    const std::pair<float, float> cases[]{
        {12.3456f, 12.35f}, {12.0f, 12.0f}, {0.004f, 0.0f}, {99.999f, 100.0f}};
    for (const auto& [seconds, sent] : cases)
        EXPECT_EQ(VanticEvents::RoundToTwoDecimals(seconds), sent) << seconds;
    const float odd = VanticEvents::RoundToTwoDecimals(61.005f);
    // 61.005 lies at the midpoint between two hundredths and has no exact float form, so either
    // neighbour is accepted.
    EXPECT_TRUE(odd == 61.0f || odd == 61.01f) << odd;
    // A NaN duration is sent as 0, since NaN would otherwise pass through the arithmetic into the
    // record.
    EXPECT_EQ(VanticEvents::RoundToTwoDecimals(NAN), 0.0f);
}

// With no level manager in the scene and none set on the component, both events must still be
// recorded, with 0 where the level number goes.
TEST(VanticEventsWithoutCatalogueTest, ALevelNumberOfZeroIsSentRatherThanFailing) {
    Engine::Scene scene;
    Engine::MemorySettings settings;
    scene.SetSettings(&settings);
    auto& events = scene.CreateObject("Events").AddComponent<VanticEvents>();
    scene.Start();
    events.RewardSuggested("Defeat_Revive_Ad");
    events.LevelDuration();
    const auto& records = Analytics::Of(scene).Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, "Rewarded:Defeat_Revive_Ad:Suggested:0");
    EXPECT_EQ(records[1].name, "Level:0:Duration");
}

} // namespace
