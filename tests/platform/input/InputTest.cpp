/*
 * Feeds raw key, pointer and touch events into an Input by hand and checks what its queries
 * report. The events take the path a platform layer would use: Feed calls first, then BeginFrame,
 * then the queries, which answer for the frame just opened. Edges such as down, up and pointer
 * movement last one frame, while held state carries over, so several tests open an extra frame
 * with nothing fed.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(InputTest, KeyDownHeldUpFollowTheFrames) {
    Input in;
    in.FeedKey(Key::Mouse0, true);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown(Key::Mouse0));
    EXPECT_TRUE(in.GetKey(Key::Mouse0));
    EXPECT_FALSE(in.GetKeyUp(Key::Mouse0));
    // Nothing was fed since the last frame: the down edge expires while the held state stays.
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown(Key::Mouse0));
    EXPECT_TRUE(in.GetKey(Key::Mouse0));
    in.FeedKey(Key::Mouse0, false);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyUp(Key::Mouse0));
    EXPECT_FALSE(in.GetKey(Key::Mouse0));
    EXPECT_FALSE(in.GetKeyDown(Key::Mouse0));
}

TEST(InputTest, APressAndReleaseBetweenTwoFramesIsBothDownAndUp) {
    Input in;
    in.FeedKey(Key::E, true);
    // The key is up again before the frame opens, so comparing held states between frames would
    // miss this tap; both edges must come from the events themselves.
    in.FeedKey(Key::E, false);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown(Key::E));
    EXPECT_TRUE(in.GetKeyUp(Key::E));
    EXPECT_FALSE(in.GetKey(Key::E));
}

TEST(InputTest, MouseXIsThisFramesPointerMovementScaled) {
    Input in;
    in.FeedPointer({100, 50});
    in.BeginFrame();
    in.FeedPointer({120, 50});
    in.BeginFrame();
    // The pointer went from x = 100 to 120, hence 20 units. Multiplying by AxisScale() keeps the
    // check valid for whatever scale is set.
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 20.0f * in.AxisScale());
    in.BeginFrame();
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 0.0f);
    // An axis name that Input does not know reads as zero.
    EXPECT_FLOAT_EQ(in.GetAxis("Something"), 0.0f);
}

TEST(InputTest, TouchPhasesAndThePrimaryFingerAsThePointerButton) {
    Input in;
    in.FeedTouch(3, TouchPhase::Began, {10, 10});
    in.BeginFrame();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.MousePosition(), glm::vec2(10, 10));
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    in.FeedTouch(3, TouchPhase::Moved, {15, 10});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, glm::vec2(5, 0));
    // The ended touch stays listed for one frame so that its phase and the button release can be
    // read; the next BeginFrame drops it.
    in.FeedTouch(3, TouchPhase::Ended, {15, 10});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 0);
}

TEST(InputTest, KeyNamesRoundTrip) {
    EXPECT_EQ(KeyFromName("E"), Key::E);
    EXPECT_EQ(KeyName(Key::Mouse0), "Mouse0");
    EXPECT_EQ(KeyFromName("NoSuchKey"), Key::None);
}

TEST(InputTest, TheSameFingerPressedAgainRightAfterItsEndIsANewTouch) {
    Input in;
    in.FeedTouch(0, TouchPhase::Began, {10, 10});
    in.BeginFrame();
    in.FeedTouch(0, TouchPhase::Ended, {10, 10});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    // Finger 0 returns while its ended touch is still listed. The new press must take that entry
    // over: one touch, phase Began, at {30, 40}, with a fresh button press.
    in.FeedTouch(0, TouchPhase::Began, {30, 40});
    in.BeginFrame();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.MousePosition(), glm::vec2(30, 40));
    in.FeedTouch(0, TouchPhase::Moved, {35, 40});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.MousePosition(), glm::vec2(35, 40));
}
