/*
 * Checks how remotely configured values reach the game. JSON text is loaded into the scene's
 * remote variables, DVR::Of turns it into typed fields on its first read and keeps those for the
 * rest of the run, and RemoteConfig answers two bonus-level switches from the remote values unless
 * an editor override applies. Loading therefore has to come before the first read, and cases that
 * need other values build a scene of their own.
 */
#include "ads/RemoteConfig.h"
#include "ads/DVR.h"
#include "platform/core/Scene.h"
#include "platform/service/RemoteVariables.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>

#include <string>

using namespace Morvane;

namespace {

TEST(DVRTest, WithoutRemoteValuesEveryFieldHasItsDefault) {
    Engine::Scene scene;
    const DVR& dvr = DVR::Of(scene);
    EXPECT_EQ(dvr.IS_INTERVAL, 20);
    EXPECT_TRUE(dvr.UNLOCK_BONUS_LEVEL_BOSS_WITH_RV);
    EXPECT_FALSE(dvr.ENTER_BONUS_LEVEL_WITH_RV);
    EXPECT_EQ(dvr.PROGRESSION_AMOUNT, 20) << "a level's progress fills in five won levels";
    EXPECT_EQ(dvr.SHOP_RV_MORE_GEMS_AMOUNT, 250);
}

TEST(DVRTest, RemoteValuesAreReadByTheirNamesOnceForTheRun) {
    Engine::Scene scene;
    auto& remote = Engine::RemoteVariables::Of(scene);
    ASSERT_TRUE(remote
                    .LoadJson(R"({"I_IS_INTERVAL": 45, "B_UNLOCK_BONUS_LEVEL_BOSS_WITH_RV": false,
                                  "B_ENTER_BONUS_LEVEL_WITH_RV": true, "I_PROGRESSION_AMOUNT": 25,
                                  "I_SHOP_RV_MORE_GEMS_AMOUNT": 400})",
                              "remote.json", DVR::Variables())
                    .empty());
    const DVR& dvr = DVR::Of(scene);
    EXPECT_EQ(dvr.IS_INTERVAL, 45);
    EXPECT_FALSE(dvr.UNLOCK_BONUS_LEVEL_BOSS_WITH_RV);
    EXPECT_TRUE(dvr.ENTER_BONUS_LEVEL_WITH_RV);
    EXPECT_EQ(dvr.PROGRESSION_AMOUNT, 25);
    EXPECT_EQ(dvr.SHOP_RV_MORE_GEMS_AMOUNT, 400);

    // The load itself succeeds, but the fields were fixed by the first DVR::Of above, so the
    // interval stays 45 and does not become 5.
    ASSERT_TRUE(remote.LoadJson(R"({"I_IS_INTERVAL": 5})", "later.json").empty());
    EXPECT_EQ(DVR::Of(scene).IS_INTERVAL, 45) << "a changed value waits for the next start";
}

TEST(DVRTest, AmountsTheGameCannotUseAreFileFaultsAndReadAsDefaults) {
    // Each text breaks one rule: 5000000000 is above the 2147483647 a 32-bit int can hold, two
    // amounts are negative, and one switch is a string instead of a boolean. With one fault
    // planted per text, the check must report exactly one.
    const char* bad[]{R"({"I_PROGRESSION_AMOUNT": 5000000000})", R"({"I_SHOP_RV_MORE_GEMS_AMOUNT": -250})",
                      R"({"I_IS_INTERVAL": -1})", R"({"B_ENTER_BONUS_LEVEL_WITH_RV": "yes"})"};
    for (const char* text : bad) {
        Engine::Scene scene;
        auto& remote = Engine::RemoteVariables::Of(scene);
        EXPECT_EQ(remote.LoadJson(text, "remote.json", DVR::Variables()).size(), 1u) << text;
        // Taken without the check, the value is still refused when read.
        ASSERT_TRUE(remote.LoadJson(text, "remote.json").empty());
        const DVR& dvr = DVR::Of(scene);
        EXPECT_EQ(dvr.PROGRESSION_AMOUNT, 20) << text;
        EXPECT_EQ(dvr.SHOP_RV_MORE_GEMS_AMOUNT, 250) << text;
        EXPECT_EQ(dvr.IS_INTERVAL, 20) << text;
        EXPECT_FALSE(dvr.ENTER_BONUS_LEVEL_WITH_RV) << text;
    }
}

struct SwitchCase {
    bool runningInEditor;
    bool overrideFlag;
    bool editorValue;
    const char* remote;
    bool expected;
};

TEST(RemoteConfigTest, EditorOverridesCountOnlyInADevelopmentBuild) {
    // In every row the editor value is the opposite of the remote one, so the result shows which
    // source was used. With both flags true, a remote true and an editor false give false; clear
    // either flag and the same pair gives true.
    const SwitchCase cases[]{
        {false, false, false, "true", true}, {false, true, false, "true", true}, // device build: remote wins
        {true, false, false, "true", true},  {true, true, false, "true", false}, // development: override wins
        {true, true, true, "false", true},   {false, true, true, "false", false},
    };
    for (const SwitchCase& c : cases) {
        Engine::Scene scene;
        Engine::MemorySettings settings;
        scene.SetSettings(&settings);
        // Both switches get the same remote value, and below the same override, so one expected
        // result serves for both.
        const std::string text = std::string(R"({"B_ENTER_BONUS_LEVEL_WITH_RV": )") + c.remote +
                                 R"(, "B_UNLOCK_BONUS_LEVEL_BOSS_WITH_RV": )" + c.remote + "}";
        ASSERT_TRUE(Engine::RemoteVariables::Of(scene).LoadJson(text, "remote.json").empty());
        auto& config = scene.CreateObject("RemoteConfig").AddComponent<RemoteConfig>();
        config.runningInEditor = c.runningInEditor;
        config.overrideEnterBonusLevelWithRv = c.overrideFlag;
        config.enterBonusLevelWithRv = c.editorValue;
        config.overrideUnlockBonusLevelBossWithRv = c.overrideFlag;
        config.unlockBonusLevelBossWithRv = c.editorValue;
        scene.Start();
        EXPECT_EQ(config.EnterBonusLevelWithRv(), c.expected) << c.runningInEditor << c.overrideFlag;
        EXPECT_EQ(config.UnlockBonusLevelBossWithRv(), c.expected) << c.runningInEditor << c.overrideFlag;
    }
}

} // namespace
