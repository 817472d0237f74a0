// The bonus-level offer's entry: free, or for a rewarded video when the remote switch asks one.
#include "ads/QuorexRewardedVideoService.h"
#include "ads/RemoteConfig.h"
#include "ads/RewardedVideoButton.h"
#include "ads/UI_BonusLevelOffer.h"
#include "platform/core/SceneObject.h"
#include "platform/service/AdService.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>

namespace Morvane {
namespace {

// A power of two is exact in binary floating point, so adding up frames brings no rounding error:
// 60 frames are 0.9375 s.
constexpr float DT = 1.0f / 64;

// The settings stand before the scene that is given their address, so they are destroyed after it.
// Show gets a lambda holding this, so an OfferScene must stay where it was built and not be copied
// or moved.
struct OfferScene {
    Engine::MemorySettings settings;
    Engine::Scene scene;
    UI_BonusLevelOffer* offer = nullptr;
    Ads::RewardedVideoButton* video = nullptr;
    std::vector<bool> over;

    OfferScene(bool withVideo, Engine::AdPolicy policy) {
        scene.SetSettings(&settings);
        Engine::AdService::Of(scene).SetPolicy(policy);
        Engine::SceneObject& managers = scene.CreateObject("Managers");
        managers.AddComponent<Ads::QuorexRewardedVideoService>();
        auto& remote = managers.AddComponent<RemoteConfig>();
        // In the editor the override beats any remote value, so withVideo alone decides whether
        // the offer asks for a video.
        remote.runningInEditor = true;
        remote.overrideEnterBonusLevelWithRv = true;
        remote.enterBonusLevelWithRv = withVideo;
        Engine::SceneObject& offerObject = scene.CreateObject("BonusLevelOffer");
        offerObject.SetActive(false);
        offer = &offerObject.AddComponent<UI_BonusLevelOffer>();
        video = &offer->AddRvButton();
        scene.Start();
        // Each answer is appended, so a test can tell an offer that has not answered (an empty
        // list) from one that answered false.
        offer->Show(nullptr, [this](bool enter) { over.push_back(enter); });
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(DT);
    }
};

TEST(BonusLevelOffer, EntersForFreeWhileTheRemoteSwitchAsksNoVideo) {
    OfferScene game(false, Engine::AdPolicy::Complete);
    EXPECT_FALSE(game.offer->EnterWithVideo());
    EXPECT_TRUE(game.offer->ButtonsShown());
    EXPECT_FALSE(game.video->Object().ActiveSelf()) << "only the free play button";
    // The reward handler is called by hand, without a video: it alone must answer true and close
    // the offer.
    game.offer->OnRvEnterRewarded();
    EXPECT_EQ(game.over, std::vector<bool>{true});
    EXPECT_FALSE(game.offer->IsShowing());
}

// With the switch on, the video button is shown; the buttons hide while its video plays; only a
// watched video enters the level, any other answer brings the buttons back.
TEST(BonusLevelOffer, AsksAVideoWhenTheRemoteSwitchSaysSo) {
    struct Case {
        Engine::AdPolicy policy;
        std::vector<bool> over;
    };
    // Only Complete expects an answer. For Close and Fail the list stays empty: the callback is
    // not called with false, it is not called at all, and the offer goes on showing.
    for (const Case& c : {Case{Engine::AdPolicy::Complete, {true}}, Case{Engine::AdPolicy::Close, {}},
                          Case{Engine::AdPolicy::Fail, {}}}) {
        SCOPED_TRACE(std::string(Engine::AdService::PolicyName(c.policy)));
        OfferScene game(true, c.policy);
        ASSERT_TRUE(game.video->Object().ActiveInHierarchy());
        EXPECT_TRUE(game.video->Interactable());
        game.video->InvokePressed();
        EXPECT_FALSE(game.offer->ButtonsShown()) << "hidden while the video plays";
        game.Frames(60);
        EXPECT_EQ(game.over, c.over);
        EXPECT_EQ(game.offer->IsShowing(), c.over.empty());
        EXPECT_EQ(game.offer->ButtonsShown(), c.over.empty()) << "shown again unless it entered";
    }
}

} // namespace
} // namespace Morvane
