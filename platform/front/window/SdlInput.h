#pragma once
#include "platform/input/Input.h"

#include <SDL2/SDL_events.h>
#include <array>
#include <glm/vec2.hpp>

namespace Engine {

// Turns SDL's events into the engine's input feed: the mouse as the finger (left button is the
// primary pointer button), SDL touch events as touches, the keyboard as keys. SDL reports window
// points with y down; the engine wants drawable pixels with the origin at the bottom-left.
class SdlInput {
public:
    static constexpr std::size_t kMaxFingers = 10;

    // The engine key for an SDL key (by its meaning on the keyboard layout); None when unmapped.
    static Key KeyOf(SDL_Keycode key);
    // A window point (x right, y down, in points) as input pixels (origin bottom-left, y up).
    static glm::vec2 PointerOf(float x, float y, glm::ivec2 window, glm::ivec2 drawable);

    // Feeds one event. While the debug panel has the mouse or keyboard, presses are kept from the
    // game but releases still go through, so nothing stays held.
    void Feed(const SDL_Event& event, Input& input, glm::ivec2 window, glm::ivec2 drawable,
              bool mouseCaptured = false, bool keysCaptured = false);
    // Lets go of every key and button held (the window lost focus: their releases will not come).
    void ReleaseAll(Input& input);

private:
    int FingerSlot(SDL_FingerID finger, bool claim);

    std::array<SDL_FingerID, kMaxFingers> _fingers{};
    std::array<bool, kMaxFingers> _fingerUsed{};
    std::array<glm::vec2, kMaxFingers> _fingerAt{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> _held{};
    glm::vec2 _pointer{0.0f};
};

} // namespace Engine
