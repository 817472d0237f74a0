// The start screen's special-ride offer answering each outcome of its video, and the special ride
// lasting one level only.
#include "ads/RemoteConfig.h"
#include "ads/UI_BonusLevelOffer.h"
#include "ads/UI_RideSpecialAd.h"
#include "app/GameScene.h"
#include "app/GameScreens.h"
#include "combat/Characters.h"
#include "data/AssetCheck.h"
#include "data/AssetLibrary.h"
#include "flow/LevelManager.h"
#include "flow/LevelSequence.h"
#include "flow/MainPhase.h"
#include "flow/TapToBeginPhase.h"
#include "meta/UIGallery.h"
#include "platform/core/Scene.h"
#include "platform/service/AdService.h"
#include "platform/settings/MemorySettings.h"
#include "platform/ui/UiCanvas.h"
#include "tester/TesterTools.h"

#include <gtest/gtest.h>

namespace Morvane {
namespace {

// The shipped game brought to its start screen, with a policy that decides how each video ends.
// The settings come before the scene in the struct and so outlive it.
struct OfferGame {
    Engine::MemorySettings settings;
    Engine::Scene scene;
    GameScene game;
    std::unique_ptr<AssetLibrary> assets;
    explicit OfferGame(Engine::AdPolicy policy) {
        AssetFaults faults;
        assets = AssetCheck::Load(AssetCheck::DefaultFolder(), faults);
        scene.SetSettings(&settings);
        GameScene::InitializeAtGameStart(settings);
        game = GameScene::Build(scene, *assets);
        scene.Start();
        // Set before the start screen is reached, so the policy is in force before a test can ask
        // for a video.
        Engine::AdService::Of(scene).SetPolicy(policy);
        ReachStart();
    }
    template <typename P> bool In() const { return dynamic_cast<P*>(game.Sequence()->Current()) != nullptr; }
    // Steps for at most 300 frames until the start screen is current, then half a second more for
    // it to settle. It does not report failure; a test that depends on the phase asserts it.
    void ReachStart() {
        for (int i = 0; i < 300 && !In<TapToBeginPhase>(); ++i)
            Step();
        Step(30);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene.Step(1.0f / 60.0f);
    }
    // Holds the pointer down for one frame at the control's press point, lets go, and plays 20
    // frames for the answer. Returns false, with no input fed, when the control offers no press
    // point.
    bool Press(const char* name) {
        glm::vec2 at(0.0f);
        if (!Engine::UiCanvas::FindPressPoint(scene, name, at)) return false;
        scene.GetInput().FeedPointerButton(0, true, at);
        Step();
        scene.GetInput().FeedPointerButton(0, false, at);
        Step(20);
        return true;
    }
    // The video plays its course (the stand-in answers by its policy).
    void WatchOut() {
        // Runs while a video is current, for 15 seconds of game time at most. The five frames
        // after it let the outcome reach the game; with no video up, those five are all that is
        // played.
        for (int i = 0; i < 900 && Engine::AdService::Of(scene).Current(); ++i)
            Step();
        Step(5);
    }
};

// What a video's outcome must lead to: whether the level starts, and whether it is ridden on the
// special ride.
struct OutcomeCase {
    Engine::AdPolicy policy;
    bool levelStarts;
    bool special;
};

TEST(SpecialRideOffer, EachVideoOutcomeIsAnsweredOnScreen) {
    // A closed video still starts the level, but on the normal ride; a failed or unavailable one
    // starts nothing. Each case builds its own game, which is destroyed before the next one is
    // made.
    for (const OutcomeCase& c : {OutcomeCase{Engine::AdPolicy::Complete, true, true},
                                 OutcomeCase{Engine::AdPolicy::Close, true, false},
                                 OutcomeCase{Engine::AdPolicy::Fail, false, false},
                                 OutcomeCase{Engine::AdPolicy::Unavailable, false, false}}) {
        SCOPED_TRACE(std::string(Engine::AdService::PolicyName(c.policy)));
        OfferGame g(c.policy);
        ASSERT_TRUE(g.In<TapToBeginPhase>());
        UI_RideSpecialAd* offer = g.scene.FindObjectOfType<UI_RideSpecialAd>();
        ASSERT_NE(offer, nullptr);
        EXPECT_TRUE(offer->Shown()) << "the first level offers the special ride";
        EXPECT_TRUE(offer->Subscribed());
        ASSERT_TRUE(g.Press("RideSpecial"));
        g.WatchOut();
        EXPECT_EQ(g.In<MainPhase>(), c.levelStarts);
        EXPECT_EQ(Characters::Instance()->UsingSpecial(), c.special);
        if (!c.levelStarts) {
            EXPECT_TRUE(offer->Shown()) << "a failed video leaves the offer on screen";
        }
    }
}

// The special ride lasts its level: the next level rides the equipped character again.
TEST(SpecialRideOffer, TheSpecialRideIsClearedAtTheNextLevel) {
    OfferGame g(Engine::AdPolicy::Complete);
    // The special ride has to be in use first, or finding it cleared later would prove nothing.
    ASSERT_TRUE(g.Press("RideSpecial"));
    g.WatchOut();
    ASSERT_TRUE(Characters::Instance()->UsingSpecial());
    LevelManager::Instance()->GoToNextLevel();
    // The level change is played out over frames, so the start screen must be reached again before
    // the ride is checked.
    g.ReachStart();
    EXPECT_TRUE(g.In<TapToBeginPhase>());
    EXPECT_FALSE(Characters::Instance()->UsingSpecial());
}

// While the gallery is open its videos are not the special ride's: the offer stops listening, and
// listens again once the gallery closes.
TEST(SpecialRideOffer, TheGalleryKeepsItsVideosFromTheOffer) {
    // Videos complete here, the one outcome that would grant the special ride if the offer were
    // still listening.
    OfferGame g(Engine::AdPolicy::Complete);
    UI_RideSpecialAd* offer = g.scene.FindObjectOfType<UI_RideSpecialAd>();
    ASSERT_NE(offer, nullptr);
    UIGallery::Instance()->Open();
    EXPECT_FALSE(offer->Subscribed());
    // Asks the service directly, under a gallery skin's placement, so the video runs without any
    // press on the offer.
    Engine::AdService::Of(g.scene).ShowRewardedVideo("WatchSkinVideo:boar");
    g.WatchOut();
    EXPECT_TRUE(g.In<TapToBeginPhase>());
    EXPECT_FALSE(Characters::Instance()->UsingSpecial());
    UIGallery::Instance()->Close();
    EXPECT_TRUE(offer->Subscribed());
}

// The bonus-level offer's video entry with a closed or a failed video: no entry, the offer and its
// buttons back on screen, Skip still goes on. (A watched and a missing video: GameScreensTest.)
TEST(BonusLevelOffer, AClosedOrFailedVideoLeavesTheOfferUp) {
    for (const Engine::AdPolicy policy : {Engine::AdPolicy::Close, Engine::AdPolicy::Fail}) {
        SCOPED_TRACE(std::string(Engine::AdService::PolicyName(policy)));
        OfferGame g(policy);
        RemoteConfig* remote = g.scene.FindObjectOfType<RemoteConfig>();
        ASSERT_NE(remote, nullptr);
        // The values are set straight on the component, and before Show, so the offer comes up
        // with its video entry.
        remote->runningInEditor = true;
        remote->overrideEnterBonusLevelWithRv = true;
        remote->enterBonusLevelWithRv = true;
        UI_BonusLevelOffer* offer = g.scene.FindObjectOfType<UI_BonusLevelOffer>(true);
        ASSERT_NE(offer, nullptr);
        std::vector<bool> over;
        // Collects each answer the offer gives. An empty list means it is still undecided, and a
        // single false means the player went on without the bonus level, told once.
        offer->Show(nullptr, [&over](bool enter) { over.push_back(enter); });
        g.Step(30);
        UI_RideSpecialAd* special = g.scene.FindObjectOfType<UI_RideSpecialAd>();
        ASSERT_NE(special, nullptr);
        EXPECT_FALSE(special->Shown()) << "the bonus-level offer covers the special ride";
        EXPECT_FALSE(special->Subscribed());
        ASSERT_TRUE(g.Press("PlayVideo"));
        g.WatchOut();
        // No answer after the video: the offer has neither let the player in nor given up, so both
        // buttons must still work.
        EXPECT_TRUE(over.empty());
        EXPECT_TRUE(offer->IsShowing());
        EXPECT_TRUE(offer->ButtonsShown());
        EXPECT_FALSE(Characters::Instance()->UsingSpecial());
        ASSERT_TRUE(g.Press("Skip"));
        // Comparing the whole list also rules out a late answer from the video arriving before the
        // one from Skip.
        EXPECT_EQ(over, std::vector<bool>{false});
    }
}

} // namespace
} // namespace Morvane
