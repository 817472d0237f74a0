/*
 * Drives the tap-to-begin phase with fed pointer input and checks when it gives way to the ride. A
 * test builds the level flow, steps until the phase is current, then feeds input and steps a frame
 * so that the phase can react. The start position is what a drag is measured from, so several
 * tests check it next to the current phase. An open gallery or a bonus level offer holds the phase
 * back until it is out of the way.
 */
#include "flow/LevelFlowScene.h"

#include <gtest/gtest.h>

using namespace Morvane;
using Morvane::Testing::LevelFlowScene;

namespace {

struct DragCase {
    // Also becomes the suffix of the test's name, so it must be unique and hold only letters,
    // digits and underscores; "Drag9_9" is a drag of 9.9 pixels.
    const char* name;
    glm::vec2 press;
    glm::vec2 move;
    bool begins;
};

// GoogleTest finds this through the namespace of DragCase and prints the name in place of the raw
// bytes when it reports a parameter.
void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

struct TapToBeginDragTest : ::testing::TestWithParam<DragCase> {
    LevelFlowScene game;
};

} // namespace

// The begin button covers (400,400)-(600,600).
TEST_P(TapToBeginDragTest, RideBeginsWithADragOfTenPixelsOutsideTheButton) {
    const DragCase& c = GetParam();
    game.Build();
    game.StepToTapToBegin();
    ASSERT_EQ(game.CurrentName(), "TapToBeginPhase");

    game.Input().FeedPointerButton(0, true, c.press);
    // The press gets a frame of its own, so the start position is recorded before the pointer
    // moves.
    game.Step();
    EXPECT_EQ(game.tapToBegin->StartPosition(), c.press) << "the press point is the start";
    game.Input().FeedPointer(c.move);
    game.Step(3);
    EXPECT_EQ(game.CurrentName(), c.begins ? "MainPhase" : "TapToBeginPhase");
}

// Exactly 10 pixels begins the ride and 9.9 does not. The distance is a straight line: the
// diagonal case moves by (6, -8), which is 10 pixels long although neither axis reaches 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, TapToBeginDragTest,
    ::testing::Values(DragCase{"HoldStill", {100.0f, 100.0f}, {100.0f, 100.0f}, false},
                      DragCase{"Drag9_9", {100.0f, 100.0f}, {109.9f, 100.0f}, false},
                      DragCase{"Drag10", {100.0f, 100.0f}, {110.0f, 100.0f}, true},
                      DragCase{"Diagonal10", {100.0f, 100.0f}, {106.0f, 92.0f}, true},
                      DragCase{"DragOnTheButton", {450.0f, 450.0f}, {500.0f, 450.0f}, false},
                      // Leaving the button cancels its press, so the drag counts from there on.
                      DragCase{"DragOffTheButton", {450.0f, 450.0f}, {700.0f, 450.0f}, true}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return info.param.name; });

namespace {

struct TapToBeginPhaseTest : ::testing::Test {
    LevelFlowScene game;
};

} // namespace

TEST_F(TapToBeginPhaseTest, ReleaseSetsTheStartAgainSoOnlyTheNextDragCounts) {
    game.Build();
    game.StepToTapToBegin();
    game.Input().FeedPointerButton(0, true, {100.0f, 100.0f});
    game.Step();
    // The release moves the start from (100,100) to (105,100), only 5 pixels, so the ride does not
    // begin here either.
    game.Input().FeedPointerButton(0, false, {105.0f, 100.0f});
    game.Step();
    EXPECT_EQ(game.tapToBegin->StartPosition(), glm::vec2(105.0f, 100.0f));
    // This is 95 pixels from the new start, far beyond the limit, so only the missing press keeps
    // the ride from beginning.
    game.Input().FeedPointer({200.0f, 100.0f}); // moving without a press
    game.Step();
    EXPECT_EQ(game.CurrentName(), "TapToBeginPhase");
}

TEST_F(TapToBeginPhaseTest, OpenGalleryIgnoresTouches) {
    game.Build();
    game.StepToTapToBegin();
    game.gallery->Open();
    game.Input().FeedPointerButton(0, true, {100.0f, 100.0f});
    game.Step();
    // A drag of 50 pixels would begin the ride if the gallery were closed.
    game.Input().FeedPointer({150.0f, 100.0f});
    game.Step();
    EXPECT_EQ(game.CurrentName(), "TapToBeginPhase");
    EXPECT_EQ(game.tapToBegin->StartPosition(), glm::vec2(0.0f)) << "the start position is not updated";
}

TEST_F(TapToBeginPhaseTest, BonusLevelOfferIgnoresTouchesUntilEnteredThenTheLevelBeginsAsAnyOther) {
    game.Build();
    // The flag has to be set before the phase is reached, because the offer is already showing
    // when it is.
    game.levels[0]->isBonusLevel = true;
    game.levels[0]->bonusLevelUnlockableCharacter = std::make_shared<Unlockable>("Boss");
    game.StepToTapToBegin();
    ASSERT_TRUE(game.offer->IsShowing());
    EXPECT_EQ(game.offer->Character(), game.levels[0]->bonusLevelUnlockableCharacter);
    EXPECT_FALSE(game.startScreen->ActiveSelf());

    game.Input().FeedPointerButton(0, true, {100.0f, 100.0f});
    game.Step();
    game.Input().FeedPointer({150.0f, 100.0f});
    game.Step();
    EXPECT_EQ(game.CurrentName(), "TapToBeginPhase");
    EXPECT_EQ(game.tapToBegin->StartPosition(), glm::vec2(0.0f));

    game.offer->OnRvEnterRewarded();
    EXPECT_FALSE(game.offer->IsShowing());
    EXPECT_TRUE(game.startScreen->ActiveSelf());
    // The finger is still down from the ignored drag. It is lifted first so that the next press is
    // a new one, and the move to 170 is then a drag of 20 pixels.
    game.Input().FeedPointerButton(0, false, {150.0f, 100.0f});
    game.Step();
    game.Input().FeedPointerButton(0, true, {150.0f, 100.0f});
    game.Step();
    game.Input().FeedPointer({170.0f, 100.0f});
    game.Step();
    EXPECT_EQ(game.CurrentName(), "MainPhase");
}

// The finger that entered the bonus level is still down when the start screen comes back; held
// still it begins nothing, and the drag counts from where it stood then.
TEST_F(TapToBeginPhaseTest, AFingerHeldThroughTheBonusOfferBeginsTheRideOnlyWhenItMoves) {
    game.Build();
    game.levels[0]->isBonusLevel = true;
    game.StepToTapToBegin();
    ASSERT_TRUE(game.offer->IsShowing());
    game.Input().FeedPointerButton(0, true, {150.0f, 100.0f});
    game.Step();
    game.offer->OnRvEnterRewarded();
    // Thirty frames without movement show that time alone does not begin the ride. The finger went
    // down under the offer, yet the start position must become (150,100) once the offer has
    // closed, without a new press.
    game.Step(30);
    EXPECT_EQ(game.CurrentName(), "TapToBeginPhase");
    EXPECT_EQ(game.tapToBegin->StartPosition(), glm::vec2(150.0f, 100.0f));
    // Exactly 10 pixels from (150,100), the shortest drag that counts.
    game.Input().FeedPointer({160.0f, 100.0f});
    game.Step();
    EXPECT_EQ(game.CurrentName(), "MainPhase");
}

TEST_F(TapToBeginPhaseTest, SkippingTheBonusLevelGoesToTheNextLevel) {
    game.Build();
    game.levels[0]->isBonusLevel = true;
    // Two bonus levels in a row, so that skipping the first leads straight to another offer.
    game.levels[1]->isBonusLevel = true;
    game.StepToTapToBegin();
    ASSERT_TRUE(game.offer->IsShowing());

    // The level and the phase change inside this call: both are checked before another frame is
    // stepped.
    game.offer->Skip();
    EXPECT_EQ(game.manager->Level(), game.levels[1]);
    EXPECT_EQ(game.CurrentName(), "BuilderPhase");
    EXPECT_FALSE(game.offer->IsShowing());
    game.StepToTapToBegin();
    EXPECT_TRUE(game.offer->IsShowing()) << "the next bonus level offers itself again";
    // The skipped level counts as beaten, while the second one, still on offer, does not yet.
    EXPECT_EQ(game.manager->HowManyLevelsBeaten(), 1);
}
