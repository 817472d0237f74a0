/*
 * Checks when the tutorial hint appears on the start screen and that beginning the ride takes it
 * away. Each case stores how many levels were beaten, builds the game, wires a UI_Tutorial to the
 * hint and steps to the tap-to-begin phase. The test then walks ten seconds frame by frame, feeds
 * a press and a drag if the case asks for a ride, and compares the first moment the hint was
 * active with the expected one.
 */
#include "flow/LevelFlowScene.h"
#include "ui/UI_Tutorial.h"

#include <gtest/gtest.h>

using namespace Morvane;
using Morvane::Testing::LevelFlowScene;

namespace {

struct HintCase {
    const char* name;
    bool atStart;
    int beaten;    // levels beaten before: the level shown is one more
    float dragAt;  // seconds after the start screen when the ride begins (-1: never)
    float shownAt; // seconds after the start screen when the hint appears (-1: never)
};

void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.name;
}

struct TutorialHintTest : ::testing::TestWithParam<HintCase> {
    LevelFlowScene game;
};

} // namespace

TEST_P(TutorialHintTest, HintAppearsAtOnceOrAfterTheLevelsDelayAndGoesWhenTheRideBegins) {
    const HintCase& c = GetParam();
    // Stored before Build, so the level flow already finds the count when it is put together; 4
    // beaten levels give the fifth level.
    game.settings.SetInt(LevelManager::HOW_MANY_LEVELS_NAME, c.beaten);
    game.Build();
    Engine::SceneObject& hint = game.scene.CreateObject("Hint", game.startScreen);
    UI_Tutorial& tutorial = game.scene.CreateObject("Tutorial").AddComponent<UI_Tutorial>();
    tutorial._startTutorialAtStart = c.atStart;
    tutorial.SetVisuals(&hint);
    tutorial.SetTapToBegin(game.tapToBegin);
    game.StepToTapToBegin();
    ASSERT_EQ(game.CurrentName(), "TapToBeginPhase");

    float shownAt = -1.0f;
    float t = 0.0f;
    for (; t < 10.0f; t += LevelFlowScene::Frame) {
        // Runs once at most: the drag moves the flow to MainPhase, and the phase test then fails
        // on later turns.
        if (c.dragAt >= 0.0f && t >= c.dragAt && game.CurrentName() == "TapToBeginPhase") {
            game.Input().FeedPointerButton(0, true, {100.0f, 100.0f});
            game.Step();
            game.Input().FeedPointer({150.0f, 100.0f});
            game.Step();
            ASSERT_EQ(game.CurrentName(), "MainPhase");
            EXPECT_FALSE(hint.ActiveSelf()) << "the ride's start takes the hint away";
        }
        // Keeps the first sighting only, so a hint that the ride hides again still counts as shown
        // at that time.
        if (shownAt < 0.0f && hint.ActiveSelf()) shownAt = t;
        game.Step();
    }
    if (c.shownAt < 0.0f)
        EXPECT_LT(shownAt, 0.0f);
    else
        EXPECT_NEAR(shownAt, c.shownAt, 2 * LevelFlowScene::Frame);
    EXPECT_FALSE(tutorial.Counting() && game.CurrentName() == "MainPhase") << "no delay left running";
}

INSTANTIATE_TEST_SUITE_P(Cases, TutorialHintTest,
                         ::testing::Values(HintCase{"AtOnce", true, 0, -1.0f, 0.0f},
                                           HintCase{"FirstLevelAfter3s", false, 0, -1.0f, 3.0f},
                                           HintCase{"FifthLevelAfter7s", false, 4, -1.0f, 7.0f},
                                           HintCase{"RideBeganBeforeTheDelay", false, 0, 2.0f, -1.0f},
                                           HintCase{"RideBeganWhileShown", true, 0, 1.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<HintCase>& info) { return info.param.name; });
