/*
 * Draws the advertisement screen without a window and checks its texts and buttons against the
 * advertisement service. The fixture steps a scene in frames of 1/60 s, draws the screen into the
 * scene's canvas and finds labels among the recorded text commands. The button tests feed a press
 * and a release at a label's position and then read what the service's events reported. A request
 * needs a frame before it shows, so each test steps the scene between asking and drawing.
 */
#include "platform/front/AdScreen.h"

#include "platform/render/CanvasDraw.h"
#include "platform/service/AdService.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {
using namespace Engine;

class AdScreenTest : public ::testing::Test {
protected:
    AdScreenTest() {
        scene.SetSettings(&settings);
        scene.GetInput().SetScreenSize({540.0f, 960.0f});
        scene.Start();
    }

    void Frame() { scene.Step(1.0f / 60.0f); }

    // The anchor of the first label that starts with `text`, as drawn this frame.
    std::optional<glm::vec2> Label(std::string_view text) {
        // Searches in drawing order and compares only the beginning, so a label may carry further
        // text after the part asked for.
        const CanvasDraw& canvas = CanvasDraw::Of(scene);
        for (const CanvasDraw::Command& command : canvas.Commands())
            if (command.kind == CanvasDraw::Kind::Text && canvas.TextOf(command).starts_with(text))
                return command.rect.min;
        return std::nullopt;
    }

    bool Draw() { return AdScreen::Draw(scene, CanvasDraw::Of(scene)); }

    Scene scene;
    MemorySettings settings;
};

TEST_F(AdScreenTest, NothingShowsWithoutAPlayingAdvertisement) {
    EXPECT_FALSE(Draw());
    EXPECT_EQ(scene.FindService<AdService>(), nullptr) << "drawing must not make the service";
    AdService::Of(scene).ShowRewardedVideo("revive");
    EXPECT_FALSE(Draw()) << "a request is only taken up on the next frame";
    Frame();
    EXPECT_TRUE(Draw());
    EXPECT_TRUE(Label("Rewarded video"));
    EXPECT_TRUE(Label("revive")) << "the placement";
    EXPECT_TRUE(Label("Ends in 0.5 s")) << "the countdown of the default duration";
}

TEST_F(AdScreenTest, TheCountdownFollowsTheRemainingTime) {
    AdService& ads = AdService::Of(scene);
    ads.SetDuration(2.0f);
    ads.ShowInterstitial("level_end");
    // 31 steps of 1/60 s come to about 0.52 s, the first of them taking up the request, so the 2 s
    // countdown reads 1.5 at one decimal.
    for (int i = 0; i < 31; ++i)
        Frame();
    ASSERT_TRUE(Draw());
    EXPECT_TRUE(Label("Advertisement"));
    EXPECT_TRUE(Label("Ends in 1.5 s"));
}

// Whether the video closes is not stored: the test expects it exactly when clicked is false.
struct ButtonCase {
    const char* label;
    bool rewarded;
    bool clicked;
};

class AdScreenButtons : public AdScreenTest, public ::testing::WithParamInterface<ButtonCase> {};

// Each button of the screen reaches the service: close ends without reward, finish now rewards,
// learn more reports a click and lets the video play on.
TEST_P(AdScreenButtons, ReachTheService) {
    const ButtonCase expected = GetParam();
    AdService& ads = AdService::Of(scene);
    // Far longer than the few frames stepped below, so the video cannot run out by itself and pass
    // for a closed one.
    ads.SetDuration(10.0f);
    bool rewarded = false, closed = false, clicked = false;
    ads.OnRewardedVideoRewarded().Add([&](const AdReward&) { rewarded = true; });
    ads.OnRewardedVideoClosed().Add([&](const std::string&) { closed = true; });
    ads.OnRewardedVideoClicked().Add([&](const std::string&) { clicked = true; });
    ads.ShowRewardedVideo("chest");
    Frame();
    ASSERT_TRUE(Draw());
    const std::optional<glm::vec2> at = Label(expected.label);
    ASSERT_TRUE(at) << expected.label;

    Input& input = scene.GetInput();
    // Press and release are fed in separate frames with a draw after each, so the screen sees the
    // button go down and then up at the same point.
    input.FeedPointerButton(0, true, *at);
    Frame();
    Draw();
    input.FeedPointerButton(0, false, *at);
    Frame();
    Draw(); // sees the release on the button
    // Further steps let the outcome of the release reach the handlers before the flags are read.
    Frame();
    Frame();
    EXPECT_EQ(rewarded, expected.rewarded);
    EXPECT_EQ(closed, !expected.clicked) << "close and finish both end the video";
    EXPECT_EQ(clicked, expected.clicked);
    EXPECT_EQ(ads.Current() != nullptr, expected.clicked);
}

INSTANTIATE_TEST_SUITE_P(, AdScreenButtons,
                         ::testing::Values(ButtonCase{"X", false, false},
                                           ButtonCase{"Finish now", true, false},
                                           ButtonCase{"Learn more", false, true}),
                         [](const auto& info) {
                             // GoogleTest allows no spaces in test names, so "Finish now" becomes
                             // "Finishnow".
                             std::string name = info.param.label;
                             std::erase(name, ' ');
                             return name;
                         });

} // namespace
