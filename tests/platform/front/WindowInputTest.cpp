/*
 * Checks how SDL events turn into the game's input, without opening a window. Handmade events go
 * through SdlInput into an Input, and BeginFrame then makes the result readable for one frame. The
 * tests cover key mapping, the flip from SDL's top-left origin to a bottom-left one, touches,
 * input captured by a panel and loss of focus. SdlInput and Input both live for a whole test, so
 * held keys and fingers carry over from one event to the next.
 */
#include "platform/front/window/SdlInput.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>
#include <gtest/gtest.h>

namespace {
using namespace Engine;

TEST(WindowInput, KeysMapByTheirMeaning) {
    // Both ends of the letter, digit and function key ranges are sampled. Left Shift stands for a
    // key without a counterpart, which gives None.
    const struct {
        SDL_Keycode sdl;
        Key key;
    } table[] = {
        {SDLK_a, Key::A},
        {SDLK_z, Key::Z},
        {SDLK_0, Key::Alpha0},
        {SDLK_9, Key::Alpha9},
        {SDLK_F1, Key::F1},
        {SDLK_F12, Key::F12},
        {SDLK_SPACE, Key::Space},
        {SDLK_RETURN, Key::Return},
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_LEFT, Key::LeftArrow},
        {SDLK_DOWN, Key::DownArrow},
        {SDLK_BACKQUOTE, Key::BackQuote},
        {SDLK_MINUS, Key::Minus},
        {SDLK_EQUALS, Key::Equals},
        {SDLK_LSHIFT, Key::None},
    };
    for (const auto& row : table)
        EXPECT_EQ(SdlInput::KeyOf(row.sdl), row.key) << SDL_GetKeyName(row.sdl);
}

TEST(WindowInput, WindowPointsBecomePixelsFromTheBottomLeft) {
    // The y axis is flipped, then scaled from window points to pixels: 900 of 960 from the top is
    // 60 from the bottom, and on a screen of twice the density (100, 60) becomes (200, 120).
    EXPECT_EQ(SdlInput::PointerOf(0, 0, {540, 960}, {540, 960}), glm::vec2(0, 960));
    EXPECT_EQ(SdlInput::PointerOf(100, 900, {540, 960}, {540, 960}), glm::vec2(100, 60));
    EXPECT_EQ(SdlInput::PointerOf(100, 900, {540, 960}, {1080, 1920}), glm::vec2(200, 120))
        << "high-density screen";
}

class WindowInputFeed : public ::testing::Test {
protected:
    // The flags say that something else, such as a debug panel, has taken the mouse or the
    // keyboard. Window and screen sizes are equal here, so one point is one pixel.
    void Feed(const SDL_Event& event, bool mouseCaptured = false, bool keysCaptured = false) {
        sdl.Feed(event, input, {540, 960}, {540, 960}, mouseCaptured, keysCaptured);
    }
    // The which argument tells a real mouse from the mouse events SDL makes out of touches, which
    // carry SDL_TOUCH_MOUSEID.
    static SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    // SDL gives finger positions as shares of the window from 0 to 1, measured from the top-left,
    // not in points.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    SdlInput sdl;
    Input input;
};

TEST_F(WindowInputFeed, TheLeftButtonIsThePrimaryPointerAtTheFlippedPosition) {
    Feed(Button(SDL_MOUSEBUTTONDOWN, 50, 910));
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::Mouse0));
    EXPECT_EQ(input.MousePosition(), glm::vec2(50, 50));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // Flipped, the point is (60, 60); from the press at (50, 50) that makes the delta of (10, 10)
    // below.
    motion.motion.x = 60;
    motion.motion.y = 900;
    Feed(motion);
    Feed(Button(SDL_MOUSEBUTTONUP, 60, 900));
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(Key::Mouse0));
    EXPECT_EQ(input.PointerDelta(), glm::vec2(10, 10));
}

TEST_F(WindowInputFeed, TouchesComeFromTouchEventsNotFromTheirMouseCopies) {
    // Lands at 0.25 * 540 = 135 and (1 - 0.75) * 960 = 240.
    Feed(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f));
    // Had this copy been used, the pointer would be at (1, 959).
    Feed(Button(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID));
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(135, 240));
    EXPECT_EQ(input.MousePosition(), glm::vec2(135, 240))
        << "the touch, not the mouse copy, moved the pointer";
    EXPECT_TRUE(input.GetKey(Key::Mouse0)) << "the first finger presses the primary button";

    Feed(Finger(SDL_FINGERUP, 77, 0.25f, 0.75f));
    input.BeginFrame();
    // A lifted finger is still listed in the frame that reports its end.
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetKeyUp(Key::Mouse0));
}

TEST_F(WindowInputFeed, RepeatsAreNotPressesAndCapturedInputStillReleases) {
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_e));
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::E));
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_e, true));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::E));
    EXPECT_TRUE(input.GetKey(Key::E));

    // The debug panel takes the keyboard while E is held: the game still hears E let go.
    Feed(KeyEvent(SDL_KEYUP, SDLK_e), false, true);
    // New presses are dropped while their device is captured. Only the release above gets through,
    // since without it E would stay held.
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_q), false, true);
    Feed(Button(SDL_MOUSEBUTTONDOWN, 10, 10), true, false);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(Key::E));
    EXPECT_FALSE(input.GetKey(Key::Q));
    EXPECT_FALSE(input.GetKey(Key::Mouse0));
}

TEST_F(WindowInputFeed, LosingFocusLetsGoOfEverythingHeld) {
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
    Feed(Button(SDL_MOUSEBUTTONDOWN, 10, 10));
    Feed(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    input.BeginFrame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No release events follow for the key, button and finger held, so this one event has to end
    // all three.
    Feed(focus);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    EXPECT_FALSE(input.GetKey(Key::Mouse0));
    // The touch stays listed for one more frame as canceled rather than ended, so the game can
    // tell an interruption from a lifted finger.
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
}

} // namespace
