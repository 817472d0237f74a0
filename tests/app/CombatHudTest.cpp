// The in-level display of the shipped game, played by the autoplay through the first level: the
// rider's floating bar comes up when it is hurt, the boss duel's tap meter follows the taps, and
// the multiplier it lights is the one the gems are paid with.
#include "ui/CombatHud.h"
#include "ads/UI_BonusLevelOffer.h"
#include "app/AutoplayBot.h"
#include "app/GameScene.h"
#include "app/GameScreens.h"
#include "combat/Characters.h"
#include "combat/Health.h"
#include "combat/LevelBossPhase.h"
#include "combat/Switchable.h"
#include "data/AssetCheck.h"
#include "flow/LevelSequence.h"
#include "flow/MainPhase.h"
#include "platform/core/Scene.h"
#include "platform/service/DataStore.h"
#include "platform/settings/MemorySettings.h"
#include "platform/ui/Image.h"
#include "tester/TesterTools.h"
#include "ui/TextLabel.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace Morvane {
namespace {

constexpr float kStep = 1.0f / 60.0f;

TEST(CombatHud, HurtRiderShowsItsBarDuelMeterFollowsTapsAndTheLitMultiplierIsPaid) {
    Engine::MemorySettings settings;
    Engine::Scene scene;
    AssetFaults faults;
    auto assets = AssetCheck::Load(AssetCheck::DefaultFolder(), faults);
    ASSERT_TRUE(assets);
    scene.SetSettings(&settings);
    GameScene::InitializeAtGameStart(settings);
    GameScene game = GameScene::Build(scene, *assets);
    scene.Start();
    ASSERT_TRUE(game.Faults().empty()) << game.Faults().front();
    CombatHud& hud = *game.Combat();
    auto* boss = static_cast<LevelBossPhase*>(game.Phases()[GameScene::LevelBoss].Get());
    Engine::ObservableValue<int>& collected =
        Engine::DataStore::Of(scene).Value<int>(LevelBossPhase::COLLECTED_GEMS_IN_LEVEL);
    AutoplayBot bot;
    const Engine::SceneObject* riderBar = game.Screens()->Screen("combat")->Find("RiderBar");
    ASSERT_NE(riderBar, nullptr);
    int riderHurtFrames = 0, riderBarShownFrames = 0;

    // Meter seen for each count of taps toward the next blow (no blow under way).
    std::map<int, float> meterAtTaps;
    int lit = 0, collectedBeforePay = 0;
    bool sawBlowCooling = false;
    for (int frame = 0; frame < 60 * 120 && game.Sequence()->Current() != game.Phases()[GameScene::Victory];
         ++frame) {
        bot.BeforeFrame(scene, kStep);
        scene.Step(kStep);
        // Riding hurt: the rider's floating bar is up (it shrinks away 5 s after it appeared).
        const Switchable* rider = game.Roster()->Current();
        if (dynamic_cast<const MainPhase*>(game.Sequence()->Current()) && rider &&
            rider->GetHealth()->Current() < Health::MAX && riderHurtFrames++ < 60)
            riderBarShownFrames += riderBar->ActiveInHierarchy() ? 1 : 0;
        if (game.Sequence()->Current() != boss) continue;
        if (!boss->HasResolved() && !boss->IsMovingInRange()) {
            if (boss->PlayerInputCounter() > 0.0f)
                sawBlowCooling = sawBlowCooling || hud.DuelMeter() > 0.0f;
            else
                meterAtTaps[boss->TotalTaps()] = hud.DuelMeter();
        }
        if (hud.LitMultiplier() > 0) lit = hud.LitMultiplier();
        if (collected.Get() > 0) collectedBeforePay = collected.Get();
    }
    ASSERT_EQ(game.Sequence()->Current(), game.Phases()[GameScene::Victory].Get()) << "the level was not won";

    ASSERT_GT(riderHurtFrames, 0) << "the rider was never hurt while riding";
    EXPECT_GE(riderBarShownFrames, std::min(riderHurtFrames, 60) - 2)
        << "the rider's floating bar did not show";

    const int needed = boss->TapsToTriggerAttack();
    ASSERT_GE(needed, 2);
    ASSERT_TRUE(meterAtTaps.count(0) && meterAtTaps.count(1)) << "the duel saw no taps";
    EXPECT_FLOAT_EQ(meterAtTaps[0], 0.0f);
    EXPECT_FLOAT_EQ(meterAtTaps[1], 1.0f / static_cast<float>(needed));
    EXPECT_TRUE(sawBlowCooling) << "the meter shows nothing while the rider strikes";

    // The boss landed: the level's gems were paid multiplied by the lit multiplier.
    ASSERT_GT(lit, 1) << "no multiplier was lit";
    ASSERT_GT(collectedBeforePay, 0);
    EXPECT_EQ(Engine::DataStore::Of(scene).Value<int>(GameScene::LEVEL_GEMS_KEY).Get(),
              collectedBeforePay * lit)
        << "lit x" << lit;
}

} // namespace
} // namespace Morvane
