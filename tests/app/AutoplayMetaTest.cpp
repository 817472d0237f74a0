// The autoplay on the start screen: a gallery visit that buys what the gems pay for and closes
// before the ride starts, and the offers taken or skipped by its seeded draws.
#include "ads/UI_BonusLevelOffer.h"
#include "app/AutoplayBot.h"
#include "app/GameScene.h"
#include "app/GameScreens.h"
#include "combat/Character.h"
#include "combat/Characters.h"
#include "combat/Switchable.h"
#include "data/AssetCheck.h"
#include "data/AssetLibrary.h"
#include "economy/CurrencyGems.h"
#include "flow/LevelManager.h"
#include "flow/LevelSequence.h"
#include "flow/MainPhase.h"
#include "flow/TapToBeginPhase.h"
#include "meta/MetaAssets.h"
#include "meta/UIGallery.h"
#include "meta/UI_MonsterUnlockScreen.h"
#include "meta/Unlockable.h"
#include "platform/core/Scene.h"
#include "platform/service/AdService.h"
#include "platform/settings/MemorySettings.h"
#include "tester/TesterTools.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace Morvane {
namespace {

struct BotGame {
    Engine::MemorySettings settings;
    Engine::Scene scene;
    GameScene game;
    std::unique_ptr<AssetLibrary> assets;
    AutoplayBot bot;
    // `stored`: settings the save holds before the game starts.
    explicit BotGame(const AutoplayMeta::Tuning& tuning,
                     std::initializer_list<std::pair<const char*, int>> stored = {}) {
        for (const auto& [key, value] : stored)
            settings.SetInt(key, value);
        AssetFaults faults;
        assets = AssetCheck::Load(AssetCheck::DefaultFolder(), faults);
        scene.SetSettings(&settings);
        GameScene::InitializeAtGameStart(settings);
        game = GameScene::Build(scene, *assets);
        scene.Start();
        bot.SetMeta(AutoplayMeta(tuning, 7));
    }
    // Plays until the ride begins; false when it never does.
    bool PlayToTheRide(int frames = 6000) {
        for (int i = 0; i < frames; ++i) {
            if (dynamic_cast<MainPhase*>(game.Sequence()->Current())) return true;
            bot.BeforeFrame(scene, 1.0f / 60.0f);
            scene.Step(1.0f / 60.0f);
        }
        return false;
    }
};

int Unlocked(const AssetLibrary& assets) {
    int count = 0;
    for (const auto& unlockable : assets.Collection()->Characters())
        count += unlockable->IsUnlocked() ? 1 : 0;
    return count;
}

TEST(AutoplayMeta, AGalleryVisitBuysWhatTheGemsPayForThenTheRideStarts) {
    AutoplayMeta::Tuning tuning;
    tuning.galleryFirstVisit = 1;
    tuning.specialRideChance = 0.0f;
    BotGame g(tuning);
    for (int i = 0; i < 200 && !CurrencyGems::Instance(); ++i)
        g.scene.Step(1.0f / 60.0f);
    const int before = Unlocked(*g.assets);
    CurrencyGems::Instance()->SetAndInvoke(6000);
    CurrencyGems::Instance()->Save();
    ASSERT_TRUE(g.PlayToTheRide());
    EXPECT_EQ(g.bot.Meta().GalleryVisits(), 1);
    EXPECT_FALSE(UIGallery::Instance()->IsOpened());
    EXPECT_GT(Unlocked(*g.assets), before) << "something was bought";
    EXPECT_LT(CurrencyGems::Instance()->Currency(), 6000);
    EXPECT_FALSE(Characters::Instance()->UsingSpecial());
}

// Always taking the special ride (from the second start screen on): the first level is ridden as
// it is, and the rider of the second is the special one.
TEST(AutoplayMeta, TheSpecialRideIsTakenByTheDraw) {
    AutoplayMeta::Tuning tuning;
    tuning.galleryFirstVisit = 100;
    tuning.specialRideChance = 1.0f;
    BotGame g(tuning);
    ASSERT_TRUE(g.PlayToTheRide());
    EXPECT_FALSE(Characters::Instance()->UsingSpecial()) << "not on the first start screen";
    LevelManager* manager = LevelManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->GoToNextLevel();
    g.scene.Step(1.0f / 60.0f);
    ASSERT_TRUE(g.PlayToTheRide());
    EXPECT_TRUE(Characters::Instance()->UsingSpecial());
}

// A won level fills the wolf's bar: the autoplay claims it for a video or skips it as its draw
// says, and after a video that did not pay it skips.
TEST(AutoplayMeta, TheUnlockScreenIsClaimedOrSkippedByTheDraw) {
    struct Case {
        const char* name;
        float chance;
        Engine::AdPolicy policy;
        bool unlocked;
    };
    for (const Case& c : {Case{"video", 1.0f, Engine::AdPolicy::Complete, true},
                          Case{"skip", 0.0f, Engine::AdPolicy::Complete, false},
                          Case{"video closed", 1.0f, Engine::AdPolicy::Close, false}}) {
        SCOPED_TRACE(c.name);
        AutoplayMeta::Tuning tuning;
        tuning.galleryFirstVisit = 100;
        tuning.specialRideChance = 0.0f;
        tuning.unlockVideoChance = c.chance;
        BotGame g(tuning, {{"wolf_Progression", 80}});
        Engine::AdService::Of(g.scene).SetPolicy(c.policy);
        ASSERT_TRUE(g.PlayToTheRide());
        g.game.Roster()->Current()->GetCharacter()->Victory(false, true);
        bool shown = false;
        for (int i = 0; i < 3000 && !dynamic_cast<TapToBeginPhase*>(g.game.Sequence()->Current()); ++i) {
            if (const UI_MonsterUnlockScreen* unlock = g.scene.FindObjectOfType<UI_MonsterUnlockScreen>())
                shown = shown || unlock->IsShowing();
            g.bot.BeforeFrame(g.scene, 1.0f / 60.0f);
            g.scene.Step(1.0f / 60.0f);
        }
        ASSERT_TRUE(dynamic_cast<TapToBeginPhase*>(g.game.Sequence()->Current())) << "the bot did not go on";
        EXPECT_TRUE(shown) << "the full bar brought the unlock screen";
        EXPECT_EQ(g.settings.GetInt("wolf_Unlocked", 0), c.unlocked ? 1 : 0);
        if (!c.unlocked) {
            EXPECT_EQ(g.settings.GetInt("wolf_Progression", -1), 0) << "skipped";
        }
    }
}

} // namespace
} // namespace Morvane
