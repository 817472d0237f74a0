// The rewarded-video layer over the advertising stand-in: every policy answered on a later frame,
// the listeners' order, refused requests, the button and its modes, the listener behaviour, the
// greyed-out panel and the analytics of the videos.
#include "ads/QuorexRewardedVideoAnalytics.h"
#include "ads/QuorexRewardedVideoService.h"
#include "ads/RewardVideoListenerBehaviour.h"
#include "ads/RewardedPlacements.h"
#include "ads/RewardedVideoButton.h"
#include "ads/UI_InteractableIfRewardVideoAvailable.h"
#include "flow/LogCapture.h"
#include "platform/core/SceneObject.h"
#include "platform/service/AdService.h"
#include "platform/service/Analytics.h"
#include "platform/service/DataStore.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>

namespace Ads {
namespace {

constexpr float DT = 1.0f / 64;

// Writes down every callback it hears as "frame:what placement".
class Recorder : public Engine::Component, public IRewardedVideoListener {
public:
    std::vector<std::string> heard;
    std::string name;

    // The frame count comes first; the name, if set, follows the colon and brings its own trailing
    // blank. With the name "A ", a change on frame 1 reads "1:A unavailable".
    void Note(const std::string& what) {
        heard.push_back(std::to_string(GetScene().GetTime().FrameCount()) + ":" + name + what);
    }
    void OnRewardedVideoAdSuggested(const std::string& p) override { Note("suggested " + p); }
    void OnRewardedVideoAdStarted(const std::string& p) override { Note("started " + p); }
    void OnRewardedVideoAdClicked(const std::string& p) override { Note("clicked " + p); }
    void OnRewardedVideoAdRewarded(const std::string& p) override { Note("rewarded " + p); }
    void OnRewardedVideoAdClosed(const std::string& p) override { Note("closed " + p); }
    void OnRewardedVideoAdShowFailed(const std::string& p) override { Note("failed " + p); }
    void OnRewardedVideoAdShowingChanged(bool v) override { Note(v ? "showing" : "not showing"); }
    void OnRewardedVideoAvailabilityChanged(bool v) override { Note(v ? "available" : "unavailable"); }
};

// A scene with the service, a recorder listening to it, and the stand-in answering by `policy`.
struct RewardedVideoScene {
    // The order of these members matters: the settings outlive the scene that is given their
    // address, and ads is bound from scene, so scene has to be built before it.
    Engine::MemorySettings settings;
    Engine::Scene scene;
    Engine::AdService& ads = Engine::AdService::Of(scene);
    QuorexRewardedVideoService* service = nullptr;
    Recorder* recorder = nullptr;
    Engine::SceneObject* managers = nullptr;

    explicit RewardedVideoScene(Engine::AdPolicy policy = Engine::AdPolicy::Complete) {
        scene.SetSettings(&settings);
        ads.SetPolicy(policy);
        // Five frames of 1/64 s are 0.078 s and six are 0.094 s, so a video of 0.09 s ends on the
        // sixth frame after the one it started on: started on 1, over on 7.
        ads.SetDuration(0.09f);
        managers = &scene.CreateObject("Managers");
        service = &managers->AddComponent<QuorexRewardedVideoService>();
        recorder = &managers->AddComponent<Recorder>();
    }
    // The recorder starts listening only after the scene has started, so its list begins with what
    // the test itself causes. Tests call this themselves, which leaves them room to set policies
    // and add components first.
    void Start() {
        scene.Start();
        service->AddListener(*recorder);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(DT);
    }
    // Finds the service by its interface in the scene's data store, where it must be registered
    // once the scene has started.
    IRewardedVideoService* Registered() {
        return Engine::DataStore::Of(scene).Services().Get<IRewardedVideoService>();
    }
};

struct RewardedVideoTest : RewardedVideoScene, ::testing::Test {};

struct PolicyCase {
    Engine::AdPolicy policy;
    bool available;
    std::vector<std::string> heard;
    int rewards;
};

// Asked on frame 0, taken up on frame 1, played to its end (0.09 s) on frame 7.
TEST(RewardedVideoPolicies, EveryPolicyIsAnsweredOnALaterFrameAndOnlyAWatchedVideoRewards) {
    // "showing" is heard on frame 0, inside the request itself, and the rest from frame 1 on. The
    // reward comes before the close, and "not showing" comes last. The Unavailable row expects no
    // "unavailable" line, as availability does not change after the start.
    const std::vector<PolicyCase> cases{
        {Engine::AdPolicy::Complete,
         true,
         {"0:showing", "1:started P", "7:rewarded P", "7:closed P", "7:not showing"},
         1},
        {Engine::AdPolicy::Close, true, {"0:showing", "1:started P", "7:closed P", "7:not showing"}, 0},
        {Engine::AdPolicy::Fail, true, {"0:showing", "1:failed P", "1:not showing"}, 0},
        {Engine::AdPolicy::Unavailable, false, {"0:showing", "1:failed P", "1:not showing"}, 0},
    };
    for (const PolicyCase& c : cases) {
        SCOPED_TRACE(std::string(Engine::AdService::PolicyName(c.policy)));
        RewardedVideoScene game(c.policy);
        game.Start();
        ASSERT_EQ(game.Registered(), game.service);
        EXPECT_EQ(game.service->isRewardedVideoAdAvailable(), c.available);
        int rewards = 0;
        // True means that the request was taken, not that a video will play: it is also returned
        // under Fail and Unavailable, whose failure arrives as a callback on the next frame.
        EXPECT_TRUE(game.service->ShowRewardedVideo("P", [&] { ++rewards; }));
        EXPECT_TRUE(game.service->isRewardedVideoAdShowing());
        EXPECT_EQ(game.service->currentRewardedVideoAdPlacement(), "P");
        // Runs well past frame 7, so a repeated or late callback would show up in the list.
        game.Frames(20);
        EXPECT_EQ(game.recorder->heard, c.heard);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_FALSE(game.service->isRewardedVideoAdShowing());
        EXPECT_EQ(game.service->currentRewardedVideoAdPlacement(), "");
    }
}

TEST_F(RewardedVideoTest, TheNewestListenerHearsFirstAndAvailabilityIsToldOncePerChange) {
    Recorder& second = managers->AddComponent<Recorder>();
    recorder->name = "A ";
    second.name = "B ";
    Start();
    service->AddListener(second);
    // Frames 1 and 2 both run without an available video, but only frame 1 may bring a line.
    ads.SetPolicy(Engine::AdPolicy::Unavailable);
    Frames(2);
    ads.SetPolicy(Engine::AdPolicy::Fail); // available again (a failing video is still "available")
    Frames(1);
    // Fail and Complete both count as available, so this switch tells the listeners nothing.
    ads.SetPolicy(Engine::AdPolicy::Complete);
    Frames(1);
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"1:A unavailable", "3:A available"}));
    EXPECT_EQ(second.heard, (std::vector<std::string>{"1:B unavailable", "3:B available"}));
    service->InformAdVideoSuggested("S");
    std::vector<std::string> order;
    for (const Recorder* r : {&second, recorder})
        order.push_back(r->heard.back());
    EXPECT_EQ(order, (std::vector<std::string>{"4:B suggested S", "4:A suggested S"}));
}

TEST_F(RewardedVideoTest, ASecondRequestWhileOneShowsIsRefused) {
    Start();
    Morvane::LogCapture log;
    // No frame runs between the two requests, so the first video has not started yet. The service
    // counts as showing from the moment it accepts a request, which is why B is refused and A
    // stays the placement.
    ASSERT_TRUE(service->ShowRewardedVideo("A", {}));
    EXPECT_FALSE(service->ShowRewardedVideo("B", {}));
    EXPECT_TRUE(log.Contains(spdlog::level::err, "Can't display RV:B now, there's another RV:A showing."));
    EXPECT_EQ(service->currentRewardedVideoAdPlacement(), "A");
}

// A video closed early forgets its reward: a video a screen shows directly later on rewards the
// screen alone, while the service's listeners hear it with the empty placement.
TEST_F(RewardedVideoTest, AClosedVideosRewardNeverRunsForAnotherVideo) {
    Start();
    int skinRewards = 0;
    ads.SetPolicy(Engine::AdPolicy::Close);
    // Asked on frame 0, this video closes on frame 7 without a reward. Its callback must be
    // dropped by then, or the reward of the next video could run it.
    service->ShowRewardedVideo("WatchSkinVideo:boar", [&] { ++skinRewards; });
    Frames(10);
    ads.SetPolicy(Engine::AdPolicy::Complete);
    recorder->heard.clear();
    int reviveRewards = 0;
    Engine::RewardedVideoCallbacks direct;
    direct.onRewarded = [&] { ++reviveRewards; };
    // Goes straight to the ad service on frame 10: started on 11, over on 17. The list below has
    // no "showing" lines, because the rewarded-video service took no request for this one.
    ads.ShowRewardedVideo(RewardedPlacements::DEFEAT_REVIVE, direct);
    Frames(10);
    EXPECT_EQ(skinRewards, 0);
    EXPECT_EQ(reviveRewards, 1);
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"11:started ", "17:rewarded ", "17:closed "}));
}

TEST_F(RewardedVideoTest, TheAnalyticsNameEveryMomentOfAServiceVideoAndOfADirectOne) {
    managers->AddComponent<QuorexRewardedVideoAnalytics>();
    Start();
    // One frame runs first and the records are cleared after it, so that any event sent while
    // starting up does not count.
    Frames(1);
    auto& analytics = Engine::Analytics::Of(scene);
    analytics.Clear();
    const std::string skin = RewardedPlacements::WatchSkinVideo("boar");
    service->InformAdVideoSuggested(skin);
    service->ShowRewardedVideo(skin, {});
    Frames(10);
    // A failing video leaves a single record, Failed, with no Opened and no Closed. Suggested is
    // missing too, since here it comes only from the explicit InformAdVideoSuggested call above.
    ads.SetPolicy(Engine::AdPolicy::Fail);
    service->ShowRewardedVideo(skin, {});
    Frames(2);
    ads.SetPolicy(Engine::AdPolicy::Close);
    // The direct video is recorded all the same, but without its placement: nothing stands between
    // the two colons. Closed early, it has no Taken.
    ads.ShowRewardedVideo(RewardedPlacements::DEFEAT_REVIVE); // shown directly by a screen
    Frames(10);
    std::vector<std::string> names;
    for (const auto& record : analytics.Records()) {
        EXPECT_EQ(record.value, 0.0f);
        names.push_back(record.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{
                         "Rewarded:WatchSkinVideo:boar:Suggested", "Rewarded:WatchSkinVideo:boar:Opened",
                         "Rewarded:WatchSkinVideo:boar:Taken", "Rewarded:WatchSkinVideo:boar:Closed",
                         "Rewarded:WatchSkinVideo:boar:Failed", "Rewarded::Opened", "Rewarded::Closed"}));
}

// The button, in the default mode: offered while a video is available and none shows; each offer
// is suggested once; a press disables it, asks after its delay, and rewards only a watched video.
TEST_F(RewardedVideoTest, TheButtonOffersAsksAndRewards) {
    auto& button = scene.CreateObject("VideoButton").AddComponent<RewardedVideoButton>();
    button.placement = "Keys";
    // 0.05 s is 3.2 frames, so the request goes out on the fourth frame after the press.
    button.delay = 0.05f;
    int rewarded = 0;
    button.OnRewardedVideoAdRewardedCallback().Add([&] { ++rewarded; });
    Start();
    Frames(1);
    EXPECT_TRUE(button.Interactable());
    ads.SetPolicy(Engine::AdPolicy::Unavailable);
    Frames(1);
    EXPECT_FALSE(button.Interactable());
    ads.SetPolicy(Engine::AdPolicy::Complete);
    Frames(1);
    EXPECT_TRUE(button.Interactable());
    EXPECT_EQ(std::count_if(recorder->heard.begin(), recorder->heard.end(),
                            [](const std::string& line) { return line.ends_with("suggested Keys"); }),
              2)
        << "available, unavailable, available: two offers";

    recorder->heard.clear();
    button.InvokePressed();
    EXPECT_FALSE(button.Interactable());
    EXPECT_FALSE(service->isRewardedVideoAdShowing()) << "the delay comes first";
    button.InvokePressed(); // not interactable: nothing
    Frames(4);              // 0.0625 s
    EXPECT_TRUE(service->isRewardedVideoAdShowing());
    // A request is over 7 frames after it was made, one to start and six to play, so 12 are
    // enough.
    Frames(12);
    EXPECT_EQ(rewarded, 1);
    EXPECT_TRUE(button.Interactable()) << "offered again once the video is over";

    ads.SetPolicy(Engine::AdPolicy::Close);
    button.InvokePressed();
    Frames(20);
    EXPECT_EQ(rewarded, 1) << "a closed video rewards nothing";
}

TEST_F(RewardedVideoTest, TheButtonHidesItselfInItsObjectMode) {
    auto& button = scene.CreateObject("VideoButton").AddComponent<RewardedVideoButton>();
    button.buttonDisableMode = RewardedVideoButton::ButtonDisableMode::SetGameObjectActive;
    ads.SetPolicy(Engine::AdPolicy::Unavailable);
    Start();
    Frames(1);
    EXPECT_FALSE(button.Object().ActiveSelf());
    ads.SetPolicy(Engine::AdPolicy::Complete);
    // The button's own object is inactive at this point, so it must still learn of availability
    // while hidden, or it could not come back.
    Frames(1);
    EXPECT_TRUE(button.Object().ActiveSelf());
    button.InvokePressed();
    EXPECT_FALSE(button.Object().ActiveSelf()) << "pressed: hidden until the video is over";
}

TEST_F(RewardedVideoTest, TheListenerBehaviourFollowsItsButtonsPlacementOnly) {
    auto& button = scene.CreateObject("VideoButton").AddComponent<RewardedVideoButton>();
    button.placement = "Mine";
    auto& behaviour = scene.CreateObject("Listener").AddComponent<RewardVideoListenerBehaviour>();
    behaviour.SetButton(&button);
    std::vector<std::string> heard;
    behaviour.onStarted().Add([&] { heard.push_back("started"); });
    behaviour.onRewarded().Add([&] { heard.push_back("rewarded"); });
    behaviour.onShowingChanged().Add([&](bool v) { heard.push_back(v ? "showing" : "not showing"); });
    Start();
    // Started and rewarded carry a placement and are dropped for "Other", while a showing change
    // carries none and passes for either video. So "Other" leaves two lines and "Mine" four, six
    // in all.
    service->ShowRewardedVideo("Other", {});
    Frames(10);
    service->ShowRewardedVideo("Mine", {});
    Frames(10);
    EXPECT_EQ(heard, (std::vector<std::string>{"showing", "not showing", "showing", "started", "rewarded",
                                               "not showing"}));
    behaviour.SetEnabled(false);
    service->ShowRewardedVideo("Mine", {});
    Frames(10);
    EXPECT_EQ(heard.size(), 6u) << "disabled: no longer listening";
}

// Keeps the last values it was given. Its defaults are those of an available panel, so the check
// for false and 0.5 passes only if the component really set them.
class Group : public Engine::Component, public IInteractableGroup {
public:
    bool interactable = true;
    float alpha = 1.0f;
    void SetInteractable(bool value) override { interactable = value; }
    void SetAlpha(float value) override { alpha = value; }
};

TEST_F(RewardedVideoTest, APanelIsGreyedOutWhileNoVideoIsAvailable) {
    Engine::SceneObject& panel = scene.CreateObject("Panel");
    Group& group = panel.AddComponent<Group>();
    auto& greyed = panel.AddComponent<UI_InteractableIfRewardVideoAvailable>();
    greyed.SetGroup(&group);
    std::vector<std::string> heard;
    greyed.onFalse().Add([&] { heard.push_back("false"); });
    greyed.onTrue().Add([&] { heard.push_back("true"); });
    // Set before the start, so the panel has to come up greyed out rather than change to it later.
    ads.SetPolicy(Engine::AdPolicy::Unavailable);
    Start();
    Frames(1);
    EXPECT_FALSE(group.interactable);
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);
    ads.SetPolicy(Engine::AdPolicy::Complete);
    Frames(2);
    EXPECT_TRUE(group.interactable);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    // onFalse fires twice with no onTrue between, so its handlers must bear being called while the
    // panel is already greyed out.
    EXPECT_EQ(heard, (std::vector<std::string>{"false", "false", "true"})) << "at enabling, then each change";
}

} // namespace
} // namespace Ads
