#pragma once
#include "platform/input/Input.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// Input read from a script: JSON lines, each an event at a time `t` in seconds of game time.
//   {"t": 0.5, "pointer": "down", "x": 540, "y": 900}     pointer press, move or release ("move", "up")
//   {"t": 2.0, "key": "E"}                               a key tap: pressed, released a frame later
//   {"t": 2.0, "key": "E", "action": "down"}             or held down / released ("up")
//   {"t": 3.0, "touch": "began", "finger": 0, "x": 540, "y": 900}   a touch screen's finger
//                                                      ("moved", "stationary", "ended", "canceled")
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
            Touch
        } kind = Kind::PointerMove;
        glm::vec2 position{0.0f};
        Key key = Key::None;
        TouchPhase phase = TouchPhase::Began; // Touch
        int finger = 0;                       // Touch: 0 to kMaxFinger
    };

    // Parses a whole script. On a fault returns false and fills `error` with the file, the line,
    // the field and what was expected.
    bool Load(const std::filesystem::path& file, std::string& error);
    // The screen the pointer lives on: a position outside it is a fault. Unset, any is taken.
    void SetScreen(glm::vec2 size) { _screen = size; }
    bool Parse(const std::string& text, const std::string& sourceName, std::string& error);

    // Feeds every event due before the end of the frame that runs from `frameStart` for `dt`.
    void FeedFrame(Input& input, double frameStart, double dt);

    bool Finished() const { return _next >= _events.size() && _pendingReleases.empty(); }
    const std::vector<Event>& Events() const { return _events; }

private:
    std::vector<Event> _events;
    std::vector<Key> _pendingReleases; // taps release on the frame after their press
    std::size_t _next = 0;
    glm::vec2 _screen{0.0f};
};

} // namespace Engine
