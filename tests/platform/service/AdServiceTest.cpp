/*
 * Drives a simulated ad service frame by frame and checks which callbacks fire, in what order and
 * on which frame. A request is only noted when it is made; its answer comes from later scene
 * steps, with the outcome chosen by the policy and the end by a countdown of the set duration.
 * Listeners write entries of the form frame:what into a list, so one comparison covers timing and
 * order together. The remaining tests cover the window controls, overlapping and nested requests,
 * availability changes and the trace.
 */
#include "platform/service/AdService.h"
#include "platform/service/ServiceTrace.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// A step that binary floats hold exactly, so the countdowns end on predictable frames.
constexpr float DT = 1.0f / 64;

// Hears every global callback and every request callback as "frame:what".
class AdServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ads.OnRewardedVideoAvailabilityChanged().Add(
            [this](bool available, const std::string&) { Note(available ? "available" : "unavailable"); });
        ads.OnRewardedVideoStarted().Add([this](const std::string& p) { Note("started " + p); });
        ads.OnRewardedVideoClicked().Add([this](const std::string& p) { Note("clicked " + p); });
        ads.OnRewardedVideoRewarded().Add([this](const AdReward& r) { Note("rewarded " + r.placement); });
        ads.OnRewardedVideoClosed().Add([this](const std::string& p) { Note("closed " + p); });
        ads.OnRewardedVideoShowFailed().Add([this](const std::string& p) { Note("failed " + p); });
        ads.OnInterstitialReady().Add([this] { Note("is ready"); });
        ads.OnInterstitialLoadFailed().Add([this] { Note("is load failed"); });
        ads.OnInterstitialShowSucceeded().Add([this](const std::string& p) { Note("is shown " + p); });
        ads.OnInterstitialShowFailed().Add([this](const std::string& p) { Note("is failed " + p); });
        ads.OnInterstitialClosed().Add([this] { Note("is closed"); });
    }

    // The frame number is read when the callback runs, so an entry shows the step that delivered
    // it and not the one in which the request was made.
    void Note(const std::string& what) {
        heard.push_back(std::to_string(scene.GetTime().FrameCount()) + ":" + what);
    }

    // The order of the four callbacks is fixed: started, rewarded, closed, failed. They carry a
    // "cb" prefix so that the list shows them apart from the global events, which come first for
    // the same outcome.
    RewardedVideoCallbacks Callbacks() {
        return {[this] { Note("cb started"); }, [this] { Note("cb rewarded"); },
                [this] { Note("cb closed"); }, [this] { Note("cb failed"); }};
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(DT);
    }

    Scene scene;
    // The service is looked up from the scene, so the scene has to be declared first: members are
    // initialised in declaration order.
    AdService& ads = AdService::Of(scene);
    std::vector<std::string> heard;
};

// One policy with its expected results: whether a video is reported as available beforehand, and
// the full list of callbacks when one is requested anyway.
struct RewardedCase {
    AdPolicy policy;
    bool available;
    std::vector<std::string> heard;
};

TEST_F(AdServiceTest, RewardedVideoOutcomesFollowThePolicyOnLaterFrames) {
    // Started on frame 1; 0.09 s of play is used up on the sixth frame after.
    const std::vector<RewardedCase> cases{
        {AdPolicy::Complete,
         true,
         {"1:started P", "1:cb started", "7:rewarded P", "7:cb rewarded", "7:closed P", "7:cb closed"}},
        {AdPolicy::Close, true, {"1:started P", "1:cb started", "7:closed P", "7:cb closed"}},
        {AdPolicy::Fail, true, {"1:failed P", "1:cb failed"}},
        {AdPolicy::Unavailable, false, {"1:failed P", "1:cb failed"}},
    };
    for (const RewardedCase& c : cases) {
        // A fresh scene per case restarts the frame count and gives a service with no leftover
        // request or policy, so the expected frame numbers hold for every row. The fixture's own
        // scene stays unused here.
        Scene local;
        AdService& service = AdService::Of(local);
        std::vector<std::string> got;
        auto note = [&](const std::string& what) {
            got.push_back(std::to_string(local.GetTime().FrameCount()) + ":" + what);
        };
        service.OnRewardedVideoStarted().Add([&](const std::string& p) { note("started " + p); });
        service.OnRewardedVideoRewarded().Add([&](const AdReward& r) { note("rewarded " + r.placement); });
        service.OnRewardedVideoClosed().Add([&](const std::string& p) { note("closed " + p); });
        service.OnRewardedVideoShowFailed().Add([&](const std::string& p) { note("failed " + p); });
        service.SetPolicy(c.policy);
        // The video starts on frame 1 and each later step takes 1/64 s, or 0.015625. Five steps
        // use 0.078 s and leave some over; the sixth passes 0.09 s, which puts the end on frame 7.
        service.SetDuration(0.09f);
        // The Fail policy still reports a video as available: the failure only shows up when it is
        // requested. Unavailable is the one policy that answers false here.
        EXPECT_EQ(service.IsRewardedVideoAvailable("P"), c.available);
        service.ShowRewardedVideo("P", {[&] { note("cb started"); }, [&] { note("cb rewarded"); },
                                        [&] { note("cb closed"); }, [&] { note("cb failed"); }});
        EXPECT_TRUE(got.empty()) << "nothing is answered inside the request";
        // Twenty steps run well past frame 7, so a callback delivered twice or late would show up
        // as an extra entry.
        for (int i = 0; i < 20; ++i)
            local.Step(DT);
        EXPECT_EQ(got, c.heard) << AdService::PolicyName(c.policy);
        EXPECT_EQ(service.Current(), nullptr);
    }
}

struct InterstitialCase {
    AdPolicy policy;
    std::vector<std::string> heard;
};

// Complete and Close give identical lists because an interstitial has no reward to withhold. Fail
// and Unavailable end in different events: the first fails on showing, the second on loading.
TEST_F(AdServiceTest, InterstitialOutcomesFollowThePolicyOnLaterFrames) {
    const std::vector<InterstitialCase> cases{
        {AdPolicy::Complete, {"1:shown", "1:cb shown", "7:closed", "7:cb closed"}},
        {AdPolicy::Close, {"1:shown", "1:cb shown", "7:closed", "7:cb closed"}},
        {AdPolicy::Fail, {"1:show failed", "1:cb show failed"}},
        {AdPolicy::Unavailable, {"1:load failed", "1:cb load failed"}},
    };
    for (const InterstitialCase& c : cases) {
        Scene local;
        AdService& service = AdService::Of(local);
        std::vector<std::string> got;
        auto note = [&](const std::string& what) {
            got.push_back(std::to_string(local.GetTime().FrameCount()) + ":" + what);
        };
        service.OnInterstitialShowSucceeded().Add([&](const std::string&) { note("shown"); });
        service.OnInterstitialShowFailed().Add([&](const std::string&) { note("show failed"); });
        service.OnInterstitialLoadFailed().Add([&] { note("load failed"); });
        service.OnInterstitialClosed().Add([&] { note("closed"); });
        service.SetPolicy(c.policy);
        service.SetDuration(0.09f);
        // The callback order differs from that of a rewarded video: shown, show failed, load
        // failed, closed.
        service.ShowInterstitial("EndLevel", {[&] { note("cb shown"); }, [&] { note("cb show failed"); },
                                              [&] { note("cb load failed"); }, [&] { note("cb closed"); }});
        EXPECT_TRUE(got.empty());
        for (int i = 0; i < 20; ++i)
            local.Step(DT);
        EXPECT_EQ(got, c.heard) << AdService::PolicyName(c.policy);
    }
}

TEST_F(AdServiceTest, TheDefaultDurationIsHalfASecondOfRealTime) {
    // With the time scale at zero scaled time stands still, so the countdown can finish only if it
    // runs on unscaled time. Frames are still counted.
    scene.GetTime().SetTimeScale(0.0f); // the game pauses; the video still plays
    ads.ShowRewardedVideo("P");
    Frames(32);
    ASSERT_NE(ads.Current(), nullptr);
    EXPECT_TRUE(ads.Current()->playing);
    EXPECT_EQ(ads.Current()->placement, "P");
    // The video starts on frame 1 and the other 31 frames count down, so 0.5 - 31/64 leaves
    // exactly one step of 1/64 s. That is why the next frame, 33, ends it.
    EXPECT_FLOAT_EQ(ads.Current()->remaining, DT);
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"1:started P", "33:rewarded P", "33:closed P"}));
}

TEST_F(AdServiceTest, TheWindowButtonsEndTheVideoOnTheNextFrame) {
    // Ten seconds is far longer than the few frames stepped here, so an ending can only come from
    // the buttons.
    ads.SetDuration(10.0f);
    ads.ShowRewardedVideo("P", Callbacks());
    ads.CloseCurrent(); // not yet on screen: ignored
    Frames(2);
    ads.ClickCurrent();
    ads.CloseCurrent();
    EXPECT_EQ(heard.size(), 2u) << "the buttons act on the next frame";
    Frames(1);
    // A click is reported but does not end the video by itself; the close does. Closing early
    // brings no reward entry, and the click has no counterpart among the request callbacks.
    EXPECT_EQ(heard, (std::vector<std::string>{"1:started P", "1:cb started", "3:clicked P", "3:closed P",
                                               "3:cb closed"}));

    heard.clear();
    ads.SetPolicy(AdPolicy::Close); // even a video that would be closed early is watched in full
    ads.ShowRewardedVideo("Q", Callbacks());
    Frames(2);
    ads.CompleteCurrent();
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"4:started Q", "4:cb started", "6:rewarded Q", "6:cb rewarded",
                                               "6:closed Q", "6:cb closed"}));
}

TEST_F(AdServiceTest, AskingWhileOneIsPendingFailsTheNewRequestOnly) {
    ads.SetDuration(0.04f);
    // The first request stays pending until frame 1, so the two that follow are refused, whether
    // of the same kind or not. The refusals are delivered on that frame ahead of A's start, and A
    // plays on undisturbed: 0.04 s takes three steps, hence frame 4.
    ads.ShowRewardedVideo("A");
    ads.ShowRewardedVideo("B");
    ads.ShowInterstitial("C");
    Frames(6);
    EXPECT_EQ(heard, (std::vector<std::string>{"1:failed B", "1:is failed C", "1:started A", "4:rewarded A",
                                               "4:closed A"}));
}

TEST_F(AdServiceTest, ARequestMadeInsideAClosedCallbackIsTakenUpOnTheFollowingFrame) {
    ads.SetDuration(0.0f);
    // The third slot is the closed callback. It asks for B while A is still being finished on
    // frame 2, so the service must already count A as done by then, or B would be refused as
    // overlapping. B then starts on frame 3 and does not run within the same step.
    ads.ShowRewardedVideo("A", {{}, {}, [this] { ads.ShowRewardedVideo("B"); }, {}});
    Frames(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"1:started A", "2:rewarded A", "2:closed A", "3:started B",
                                               "4:rewarded B", "4:closed B"}));
}

TEST_F(AdServiceTest, AvailabilityChangesAreAnnouncedOnTheNextFrameOnce) {
    ads.SetPolicy(AdPolicy::Unavailable);
    // The query follows the policy at once, whereas the event waits for the next step.
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    EXPECT_FALSE(ads.IsInterstitialAvailable());
    ads.SetPolicy(AdPolicy::Fail);
    ads.SetPolicy(AdPolicy::Unavailable); // only the state at the next frame is announced
    Frames(1);
    // Setting the same policy again changes nothing, so frame 2 stays silent.
    ads.SetPolicy(AdPolicy::Unavailable);
    Frames(1);
    ads.SetPolicy(AdPolicy::Close);
    Frames(2);
    // The loss of availability is heard through the rewarded video event alone; interstitials have
    // an event for becoming ready but none for the opposite. Frame 4 adds nothing because the
    // change was already announced on frame 3.
    EXPECT_EQ(heard, (std::vector<std::string>{"1:unavailable", "3:available", "3:is ready"}));
}

TEST_F(AdServiceTest, EveryRequestAndOutcomeGoesToTheTrace) {
    std::vector<nlohmann::json> lines;
    ServiceTrace::Of(scene).SetSink([&](std::string_view kind, std::string_view body) {
        EXPECT_EQ(kind, "ads");
        // The trace body is a bare list of JSON members, so braces are added to make it a parsable
        // object.
        lines.push_back(nlohmann::json::parse("{" + std::string(body) + "}"));
    });
    ads.SetDuration(0.0f);
    ads.ShowRewardedVideo("Defeat_Revive_Ad");
    // The policy changes after the first request but before any frame runs. That video still
    // starts and pays its reward, so a request keeps the policy it was made under.
    ads.SetPolicy(AdPolicy::Unavailable);
    ads.ShowInterstitial("EndLevel");
    Frames(3);
    std::vector<std::string> events;
    for (const nlohmann::json& line : lines) {
        // The availability line has no placement, so the fallback leaves just the event name and a
        // trailing space.
        events.push_back(line["event"].get<std::string>() + " " + line.value("placement", std::string()));
    }
    // Both requests come first because they are traced inside the calls, while the outcomes wait
    // for a step. EndLevel ends as show_failed and not as a load failure, since being busy takes
    // precedence over the unavailable policy.
    EXPECT_EQ(events,
              (std::vector<std::string>{"request Defeat_Revive_Ad", "request EndLevel", "availability ",
                                        "show_failed EndLevel", "started Defeat_Revive_Ad",
                                        "rewarded Defeat_Revive_Ad", "closed Defeat_Revive_Ad"}));
    EXPECT_EQ(lines[0]["policy"], "complete");
    EXPECT_EQ(lines[1]["busy"], true);
}

} // namespace
