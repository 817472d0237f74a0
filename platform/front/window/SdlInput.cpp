/*
 * Translates SDL events into calls on the engine's Input, one event at a time. Key codes become
 * engine keys, positions become drawable pixels with y up, and finger ids become small slot
 * numbers. It remembers which keys, buttons and fingers it has reported as down, so that a release
 * is passed on only after its press, and ReleaseAll can end whatever is still down when the window
 * loses focus.
 */
#include "platform/front/window/SdlInput.h"

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>

namespace Engine {

Key SdlInput::KeyOf(SDL_Keycode key) {
    // The range cases rely on both sets of codes running in the same order without gaps: SDLK_c is
    // two past SDLK_a and gives Key::A + 2.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (key - SDLK_F1));
    switch (key) {
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Return;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_LEFT:
        return Key::LeftArrow;
    case SDLK_RIGHT:
        return Key::RightArrow;
    case SDLK_UP:
        return Key::UpArrow;
    case SDLK_DOWN:
        return Key::DownArrow;
    case SDLK_BACKQUOTE:
        return Key::BackQuote;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
        return Key::Minus;
    case SDLK_EQUALS:
    case SDLK_KP_PLUS:
        return Key::Equals;
    default:
        return Key::None;
    }
}

// Scales window points to drawable pixels, then flips y. For a 540 x 960 window with a 1080 x 1920
// drawable, (100, 50) becomes (200, 1820). A window size of zero uses a scale of 1 instead of
// dividing by it.
glm::vec2 SdlInput::PointerOf(float x, float y, glm::ivec2 window, glm::ivec2 drawable) {
    const float sx = window.x > 0 ? static_cast<float>(drawable.x) / static_cast<float>(window.x) : 1.0f;
    const float sy = window.y > 0 ? static_cast<float>(drawable.y) / static_cast<float>(window.y) : 1.0f;
    return {x * sx, static_cast<float>(drawable.y) - y * sy};
}

// Looks for the finger's present slot first, then, if `claim` is set, takes the lowest free one. A
// finger keeps its slot until it lifts: when slot 0 is freed, the finger in slot 1 stays there and
// the next new one gets 0.
int SdlInput::FingerSlot(SDL_FingerID finger, bool claim) {
    for (std::size_t i = 0; i < kMaxFingers; ++i)
        if (_fingerUsed[i] && _fingers[i] == finger) return static_cast<int>(i);
    if (!claim) return -1;
    for (std::size_t i = 0; i < kMaxFingers; ++i)
        if (!_fingerUsed[i]) {
            _fingerUsed[i] = true;
            _fingers[i] = finger;
            return static_cast<int>(i);
        }
    return -1; // more fingers than a phone tracks: ignored
}

void SdlInput::Feed(const SDL_Event& event, Input& input, glm::ivec2 window, glm::ivec2 drawable,
                    bool mouseCaptured, bool keysCaptured) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        // Touches arrive as touch events too; their mouse copies would feed the pointer twice.
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        _pointer = PointerOf(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), window,
                             drawable);
        input.FeedPointer(_pointer);
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) return;
        // SDL numbers the buttons left, middle, right, while the engine's order here is left,
        // right, middle. Other buttons are dropped.
        int button = -1;
        if (event.button.button == SDL_BUTTON_LEFT) button = 0;
        if (event.button.button == SDL_BUTTON_RIGHT) button = 1;
        if (event.button.button == SDL_BUTTON_MIDDLE) button = 2;
        if (button < 0) return;
        const bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
        // Capture stops presses only. The release of a button pressed before the capture still
        // goes through, so it cannot stick.
        if (pressed && mouseCaptured) return;
        const Key key = static_cast<Key>(static_cast<int>(Key::Mouse0) + button);
        // A release whose press was never passed on, such as one captured by the interface, is
        // dropped too.
        if (!pressed && !_held[static_cast<std::size_t>(key)]) return;
        _held[static_cast<std::size_t>(key)] = pressed;
        _pointer = PointerOf(static_cast<float>(event.button.x), static_cast<float>(event.button.y), window,
                             drawable);
        input.FeedPointerButton(button, pressed, _pointer);
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const bool down = event.type == SDL_FINGERDOWN;
        if (down && mouseCaptured) return;
        // Only a finger going down may claim a slot, so the later events of a finger whose press
        // was refused find none and are ignored.
        const int slot = FingerSlot(event.tfinger.fingerId, down);
        if (slot < 0) return;
        // Touch coordinates are fractions of the window, y down.
        const glm::vec2 position(event.tfinger.x * static_cast<float>(drawable.x),
                                 (1.0f - event.tfinger.y) * static_cast<float>(drawable.y));
        const TouchPhase phase = down                         ? TouchPhase::Began
                                 : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
        input.FeedTouch(slot, phase, position);
        // Kept for ReleaseAll, which has no event to take a position from.
        _fingerAt[static_cast<std::size_t>(slot)] = position;
        if (event.type == SDL_FINGERUP) _fingerUsed[static_cast<std::size_t>(slot)] = false;
        return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Key repeat is dropped, so a held key counts as one press.
        if (event.key.repeat) return;
        const Key key = KeyOf(event.key.keysym.sym);
        if (key == Key::None) return;
        const bool pressed = event.type == SDL_KEYDOWN;
        if (pressed && keysCaptured) return;
        if (!pressed && !_held[static_cast<std::size_t>(key)]) return;
        _held[static_cast<std::size_t>(key)] = pressed;
        input.FeedKey(key, pressed);
        return;
    }
    case SDL_WINDOWEVENT:
        // Releases that happen while another window has the focus may not arrive here, so
        // everything held is let go now.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll(input);
        return;
    default:
        return;
    }
}

// Walks `_held`, whose index is the Key value. Mouse buttons share that array: offsets 0 to 2 from
// Mouse0 go out as buttons at the last known pointer, the rest as keys. As the flags are cleared,
// a late release is dropped by Feed and a second call sends nothing.
void SdlInput::ReleaseAll(Input& input) {
    for (std::size_t i = 0; i < _held.size(); ++i) {
        if (!_held[i]) continue;
        _held[i] = false;
        const auto key = static_cast<Key>(i);
        const int button = static_cast<int>(key) - static_cast<int>(Key::Mouse0);
        if (button >= 0 && button <= 2)
            input.FeedPointerButton(button, false, _pointer);
        else
            input.FeedKey(key, false);
    }
    for (std::size_t i = 0; i < kMaxFingers; ++i)
        if (_fingerUsed[i]) {
            // Canceled lets the receiver tell an interrupted touch from a lifted finger.
            input.FeedTouch(static_cast<int>(i), TouchPhase::Canceled, _fingerAt[i]);
            _fingerUsed[i] = false;
        }
}

} // namespace Engine
