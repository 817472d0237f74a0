#pragma once
#include "platform/input/Input.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Input read from a script: JSON lines, each an event at a time `t` in seconds of game time.
//   {"t": 0.5, "pointer": "down", "x": 540, "y": 900}     pointer press, move or release ("move", "up")
//   {"t": 2.0, "key": "E"}                               a key tap: pressed, released a frame later
//   {"t": 2.0, "key": "E", "action": "down"}             or held down / released ("up")
//   {"t": 3.0, "touch": "began", "finger": 0, "x": 540, "y": 900}   a touch screen's finger
//                                                      ("moved", "stationary", "ended", "canceled")
//   {"t": 3.0, "press": "Claim"}                          a tap on the interface element named so
//                                                          (where a player would tap it), released a
//                                                          frame later
// Blank lines and lines starting with "//" are skipped. Pointer coordinates are screen pixels,
// origin bottom-left.
class ScriptedInput {
public:
    static constexpr int kMaxFinger = 9; // ten fingers, as a phone tracks them
    struct Event {
        double t = 0.0;
        enum class Kind {
            PointerDown,
            PointerMove,
            PointerUp,
            KeyTap,
            KeyDown,
            KeyUp,
            Touch,
            Press
        } kind = Kind::PointerMove;
        glm::vec2 position{0.0f};
        Key key = Key::None;
        TouchPhase phase = TouchPhase::Began; // Touch
        int finger = 0;                       // Touch: 0 to kMaxFinger
        std::string element;                  // Press
    };
    // Finds where an element named so can be pressed, in screen pixels; false when none can.
    using PressResolver = std::function<bool(std::string_view name, glm::vec2& at)>;
    void SetPressResolver(PressResolver resolver) { _resolver = std::move(resolver); }
    // The presses whose element could not be pressed when they came (names, in order).
    const std::vector<std::string>& MissedPresses() const { return _missed; }

    // Parses a whole script. On a fault returns false and fills `error` with the file, the line,
    // the field and what was expected.
    bool Load(const std::filesystem::path& file, std::string& error);
    // The screen the pointer lives on: a position outside it is a fault. Unset, any is taken.
    void SetScreen(glm::vec2 size) { _screen = size; }
    bool Parse(const std::string& text, const std::string& sourceName, std::string& error);

    // Feeds every event due before the end of the frame that runs from `frameStart` for `dt`.
    void FeedFrame(Input& input, double frameStart, double dt);

    bool Finished() const {
        return _next >= _events.size() && _pendingReleases.empty() && !_pendingPointerRelease;
    }
    const std::vector<Event>& Events() const { return _events; }

private:
    std::vector<Event> _events;
    std::vector<Key> _pendingReleases; // taps release on the frame after their press
    bool _pendingPointerRelease = false;
    glm::vec2 _releaseAt{0.0f};
    PressResolver _resolver;
    std::vector<std::string> _missed;
    std::size_t _next = 0;
    glm::vec2 _screen{0.0f};
};

} // namespace Engine
