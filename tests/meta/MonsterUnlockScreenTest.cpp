// The monster unlock screen: which buttons each path offers, what a claim, a skip and each video
// outcome do to the creature and to the progression, and that one showing decides once.
#include "ads/UI_UnlockableAd.h"
#include "meta/CollectionFixture.h"
#include "meta/UI_MonsterUnlockScreen.h"
#include "platform/core/Scene.h"
#include "platform/service/AdService.h"
#include "platform/settings/MemorySettings.h"
#include "ui/UI_Button.h"

#include <gtest/gtest.h>

namespace Morvane {
namespace {

using Game::Meta::PlayerSave;

struct UnlockScreenScene {
    Engine::MemorySettings settings;
    Engine::Scene scene;
    CollectionFixture collection;
    std::shared_ptr<Unlockable> wolf, crab;
    UI_MonsterUnlockScreen* screen = nullptr;
    int over = 0;

    UnlockScreenScene() {
        scene.SetSettings(&settings);
        wolf = collection.Add("wolf");
        wolf->Name = "Wolf";
        crab = collection.Add("crab", CollectionFixture::UnlockableType::Water);
        collection.Progression({wolf, crab});
        collection.Manager(scene.CreateObject("Collection"));
        Engine::SceneObject& root = scene.CreateObject("MonsterUnlock");
        screen = &root.AddComponent<UI_MonsterUnlockScreen>();
        screen->playerSave = collection.save;
        screen->unlockMonster = &scene.CreateObject("Video", &root).AddComponent<UI_Button>();
        screen->getFreeMonster = &scene.CreateObject("Free", &root).AddComponent<UI_Button>();
        screen->skipMonster = &scene.CreateObject("Skip", &root).AddComponent<UI_Button>();
        screen->unlockableAd = &root.AddComponent<UI_UnlockableAd>();
        root.SetActive(false);
        screen->OnOver().Add([this] { ++over; });
        scene.Start();
        Engine::AdService::Of(scene).SetDuration(0.2f);
    }
    void Step(int frames = 60) {
        for (int i = 0; i < frames; ++i)
            scene.Step(1.0f / 60.0f);
    }
    int NextIndex() const { return settings.GetInt(PlayerSave::NEXT_UNLOCKABLE_CHARACTER_KEY, 0); }
    // Shown buttons, as video / free / skip.
    std::string Buttons() const {
        std::string shown;
        shown += screen->unlockMonster->Object().ActiveInHierarchy() ? 'v' : '-';
        shown += screen->getFreeMonster->Object().ActiveInHierarchy() ? 'f' : '-';
        shown += screen->skipMonster->Object().ActiveInHierarchy() ? 's' : '-';
        return shown;
    }
};

TEST(UI_MonsterUnlockScreen, TheFreePathOffersOnlyTheFreeClaimAndLeavesTheProgression) {
    UnlockScreenScene s;
    s.screen->Show(s.wolf, true);
    EXPECT_TRUE(s.screen->IsShowing());
    EXPECT_EQ(s.Buttons(), "-f-");
    s.screen->UnlockMonster();
    EXPECT_TRUE(s.wolf->IsUnlocked());
    EXPECT_EQ(s.over, 1);
    EXPECT_EQ(s.NextIndex(), 0);
}

// A watched video unlocks the creature and moves the progression by one; a video that fails or is
// closed early gives nothing, says so and brings the buttons back; whatever came before, the
// showing ends with exactly one unlock and one step.
TEST(UI_MonsterUnlockScreen, EachVideoOutcomeIsAnsweredAndARetryUnlocksOnce) {
    struct Case {
        Engine::AdPolicy first;
        UI_MonsterUnlockScreen::Notice notice;
    };
    for (const Case& c : {Case{Engine::AdPolicy::Complete, UI_MonsterUnlockScreen::Notice::None},
                          Case{Engine::AdPolicy::Close, UI_MonsterUnlockScreen::Notice::VideoClosed},
                          Case{Engine::AdPolicy::Fail, UI_MonsterUnlockScreen::Notice::VideoFailed},
                          Case{Engine::AdPolicy::Unavailable, UI_MonsterUnlockScreen::Notice::VideoFailed}}) {
        SCOPED_TRACE(std::string(Engine::AdService::PolicyName(c.first)));
        UnlockScreenScene s;
        Engine::AdService& ads = Engine::AdService::Of(s.scene);
        ads.SetPolicy(c.first);
        s.screen->Show(s.wolf, false);
        EXPECT_EQ(s.Buttons(), "v-s");
        s.screen->OnClaim();
        EXPECT_EQ(s.Buttons(), "---") << "hidden while the video is under way";
        s.screen->OnClaim(); // a second press while it plays asks nothing more
        s.Step();
        if (c.first != Engine::AdPolicy::Complete) {
            EXPECT_FALSE(s.wolf->IsUnlocked());
            EXPECT_FALSE(s.wolf->WatchedAd);
            EXPECT_EQ(s.over, 0);
            EXPECT_EQ(s.screen->CurrentNotice(), c.notice);
            EXPECT_EQ(s.Buttons(), "v-s") << "the choice is back";
            ads.SetPolicy(Engine::AdPolicy::Complete);
            s.screen->OnClaim();
            s.Step();
        }
        EXPECT_TRUE(s.wolf->IsUnlocked());
        EXPECT_EQ(s.settings.GetInt(s.wolf->WatchedAdKey(), 0), 1);
        EXPECT_EQ(s.over, 1);
        EXPECT_EQ(s.NextIndex(), 1) << "one step, however many videos";
        s.screen->Hide();
        s.Step();
        EXPECT_EQ(s.over, 1) << "the closing callback after the reward changes nothing";
        EXPECT_FALSE(UI_UnlockableAd::Subscribed()) << "a hidden screen does not listen";
    }
}

TEST(UI_MonsterUnlockScreen, ASkipResetsTheCreatureAndMovesTheProgressionOn) {
    UnlockScreenScene s;
    s.wolf->AddProgression(100);
    s.screen->Show(s.wolf, false);
    s.screen->SkipMonster();
    EXPECT_TRUE(s.screen->HasSkipped());
    EXPECT_EQ(s.wolf->GetProgression(), 0);
    EXPECT_FALSE(s.wolf->IsUnlocked());
    EXPECT_EQ(s.NextIndex(), 1);
    EXPECT_EQ(s.over, 1);
    s.screen->Hide();
    EXPECT_FALSE(s.screen->HasSkipped()) << "cleared when the screen goes";
}

// A creature that is not the one the progression waits for (a bonus level's boss) is claimed or
// skipped without passing over the next one.
TEST(UI_MonsterUnlockScreen, AnotherCreatureThanTheNextLeavesTheProgression) {
    UnlockScreenScene s;
    auto boss = s.collection.Add("kraken", CollectionFixture::UnlockableType::Water);
    boss->Initialize(s.settings);
    s.screen->Show(boss, false);
    s.screen->SkipMonster();
    EXPECT_EQ(s.NextIndex(), 0);
    s.screen->Hide();
    s.screen->Show(boss, false);
    s.screen->OnClaim();
    s.Step();
    EXPECT_TRUE(boss->IsUnlocked());
    EXPECT_EQ(s.NextIndex(), 0);
}

} // namespace
} // namespace Morvane
