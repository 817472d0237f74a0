// The unlock ad answering each outcome of its video: the grant stored at the reward, the screen
// told of a failure or a close, and a video asked elsewhere never taken for it.
#include "ads/UI_UnlockableAd.h"
#include "meta/CollectionFixture.h"
#include "platform/core/Scene.h"
#include "platform/service/AdService.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>

namespace Morvane {
namespace {

// One row per ad policy: whether the unlock is granted, and whether the failed and closed events
// fire. Failed and closed are exclusive here. A completed video also reports a close, so closed
// alone does not mean the reward was lost.
struct AdCase {
    Engine::AdPolicy policy;
    bool granted;
    bool failed;
    bool closed;
};

TEST(UI_UnlockableAd, EachVideoOutcomeIsAnswered) {
    for (const AdCase& c : {AdCase{Engine::AdPolicy::Complete, true, false, true},
                            AdCase{Engine::AdPolicy::Close, false, false, true},
                            AdCase{Engine::AdPolicy::Fail, false, true, false},
                            AdCase{Engine::AdPolicy::Unavailable, false, true, false}}) {
        SCOPED_TRACE(std::string(Engine::AdService::PolicyName(c.policy)));
        // Declared before the scene, so it is destroyed after the scene that holds a pointer to
        // it.
        Engine::MemorySettings settings;
        Engine::Scene scene;
        scene.SetSettings(&settings);
        UI_UnlockableAd& ad = scene.CreateObject("UnlockAd").AddComponent<UI_UnlockableAd>();
        scene.Start();
        Engine::AdService& ads = Engine::AdService::Of(scene);
        ads.SetPolicy(c.policy);
        ads.SetDuration(0.2f);
        std::shared_ptr<Unlockable> wolf = BoundUnlockable(settings, "wolf", false);
        wolf->Name = "Wolf";
        ad.Initialize(wolf);
        EXPECT_EQ(ad.RewardName(), "Monster_Unlocked_Ad_Wolf");
        int completed = 0, failed = 0, closed = 0, ran = 0;
        ad.OnAdCompleted().Add([&] { ++completed; });
        ad.OnAdFailed().Add([&] { ++failed; });
        ad.OnAdClosed().Add([&] { ++closed; });
        // The callback reads the settings while it runs, so it checks order as well as result: the
        // watched flag must already be stored as 1 when the caller moves on.
        ad.TryShowAd([&] {
            ++ran;
            EXPECT_EQ(settings.GetInt(wolf->WatchedAdKey(), 0), 1) << "stored before the screen goes on";
        });
        EXPECT_TRUE(UI_UnlockableAd::Subscribed());
        // 120 steps of 1/60 s make 2 s, far beyond the 0.2 s video, so a missing event cannot be
        // blamed on timing.
        for (int i = 0; i < 120; ++i)
            scene.Step(1.0f / 60.0f);
        EXPECT_EQ(wolf->WatchedAd, c.granted);
        EXPECT_EQ(settings.GetInt(wolf->WatchedAdKey(), 0), c.granted ? 1 : 0);
        EXPECT_EQ(ran, c.granted ? 1 : 0);
        EXPECT_EQ(completed, c.granted ? 1 : 0);
        EXPECT_EQ(failed, c.failed ? 1 : 0);
        EXPECT_EQ(closed, c.closed ? 1 : 0);
        // The subscription is queried statically, so each case must end it before the next one
        // builds its own scene and ad.
        ad.Unsubscribe();
        EXPECT_FALSE(UI_UnlockableAd::Subscribed());
    }
}

TEST(UI_UnlockableAd, AVideoAskedElsewhereIsNotTakenForTheUnlock) {
    Engine::MemorySettings settings;
    Engine::Scene scene;
    scene.SetSettings(&settings);
    UI_UnlockableAd& ad = scene.CreateObject("UnlockAd").AddComponent<UI_UnlockableAd>();
    scene.Start();
    Engine::AdService::Of(scene).SetDuration(0.2f);
    std::shared_ptr<Unlockable> wolf = BoundUnlockable(settings, "wolf", false);
    ad.Initialize(wolf);
    ad.Subscribe();
    // The ad is subscribed but never asked for a video itself; this request names another reward,
    // so its outcome must leave the wolf unwatched.
    Engine::AdService::Of(scene).ShowRewardedVideo("WatchSkinVideo:boar");
    for (int i = 0; i < 120; ++i)
        scene.Step(1.0f / 60.0f);
    EXPECT_FALSE(wolf->WatchedAd);
    ad.Unsubscribe();
}

} // namespace
} // namespace Morvane
