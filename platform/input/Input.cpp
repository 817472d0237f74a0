/*
 * Gathers the input events fed between frames and turns them into one steady snapshot per frame.
 * Feeds change only the live side (key states, press and release latches, the fed pointer, the
 * live touches), and BeginFrame copies that into the arrays the readers use. The Feed methods tell
 * the listener first, while the Take methods do not, so a finger that also presses Mouse0 is
 * reported once, as a touch.
 */
#include "platform/input/Input.h"

#include "platform/input/InputListener.h"

#include <algorithm>

namespace Engine {

namespace {
// Indexed by the Key value, so the order must follow the enum; the assertion below compares only
// the counts.
constexpr std::string_view KeyNames[] = {
    "None",      "Mouse0",    "Mouse1",     "Mouse2",  "Space",     "Return",    "Escape", "Tab",
    "Backspace", "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "BackQuote", "Minus",  "Equals",
    "A",         "B",         "C",          "D",       "E",         "F",         "G",      "H",
    "I",         "J",         "K",          "L",       "M",         "N",         "O",      "P",
    "Q",         "R",         "S",          "T",       "U",         "V",         "W",      "X",
    "Y",         "Z",         "Alpha0",     "Alpha1",  "Alpha2",    "Alpha3",    "Alpha4", "Alpha5",
    "Alpha6",    "Alpha7",    "Alpha8",     "Alpha9",  "F1",        "F2",        "F3",     "F4",
    "F5",        "F6",        "F7",         "F8",      "F9",        "F10",       "F11",    "F12",
};
static_assert(std::size(KeyNames) == static_cast<std::size_t>(Key::Count));
} // namespace

Key KeyFromName(std::string_view name) {
    for (std::size_t i = 1; i < std::size(KeyNames); ++i)
        if (KeyNames[i] == name) return static_cast<Key>(i);
    return Key::None;
}

std::string_view KeyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < std::size(KeyNames) ? KeyNames[i] : "None";
}

Input::Input() {
    _live.reserve(10);
    _touches.reserve(10);
}

Key Input::MouseKey(int button) {
    switch (button) {
    case 0:
        return Key::Mouse0;
    case 1:
        return Key::Mouse1;
    case 2:
        return Key::Mouse2;
    default:
        return Key::None;
    }
}

float Input::GetAxis(std::string_view name) const {
    if (name == "Mouse X") return PointerDelta().x * _axisScale;
    if (name == "Mouse Y") return PointerDelta().y * _axisScale;
    return 0.0f;
}

bool Input::AnyKeyDown() const {
    // Mouse buttons count as keys here; only None is skipped.
    return std::any_of(_down.begin() + 1, _down.end(), [](bool d) { return d; });
}

void Input::FeedKey(Key key, bool pressed) {
    if (_listener) _listener->OnKeyFed(key, pressed);
    TakeKey(key, pressed);
}

void Input::TakeKey(Key key, bool pressed) {
    const std::size_t i = Index(key);
    // A repeat of the current state stops here, so a key repeating while held raises no second
    // press.
    if (key == Key::None || i >= KeyCount || _state[i] == pressed) return;
    _state[i] = pressed;
    (pressed ? _pressedSince : _releasedSince)[i] = true;
}

void Input::FeedPointer(glm::vec2 position) {
    if (_listener) _listener->OnPointerFed(position);
    _pointerFed = position;
}

void Input::FeedPointerButton(int button, bool pressed, glm::vec2 position) {
    if (_listener) _listener->OnPointerButtonFed(button, pressed, position);
    TakePointerButton(button, pressed, position);
}

void Input::TakePointerButton(int button, bool pressed, glm::vec2 position) {
    _pointerFed = position;
    TakeKey(MouseKey(button), pressed);
}

void Input::FeedTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    if (_listener) _listener->OnTouchFed(fingerId, phase, position);
    auto it =
        std::find_if(_live.begin(), _live.end(), [&](const LiveTouch& t) { return t.fingerId == fingerId; });
    if (phase == TouchPhase::Began) {
        if (it == _live.end()) {
            _live.push_back({fingerId, position, position, true, false, false, false});
        } else if (it->ended || it->canceled) {
            // The same finger id coming back after its end: a new touch, not a continuation.
            *it = LiveTouch{fingerId, position, position, true, false, false, false};
        } else {
            it->position = position;
        }
        // Only a new touch can become primary: if fingers 1 and 2 are down and 1 lifts, 2 does not
        // take over the pointer, but a finger 3 landing later does. Ids must not be negative,
        // since -1 means no primary.
        if (_primaryFinger < 0) {
            _primaryFinger = fingerId;
            TakePointerButton(0, true, position);
        }
        return;
    }
    if (it == _live.end()) return;
    it->position = position;
    if (phase == TouchPhase::Ended) it->ended = true;
    if (phase == TouchPhase::Canceled) it->canceled = true;
    if (fingerId == _primaryFinger) {
        _pointerFed = position;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
            TakeKey(Key::Mouse0, false);
            _primaryFinger = -1;
        }
    }
}

// The claim test must run before the loop, while the arrays still describe the previous frame.
// Claimed in frame 5 and released before frame 6, the press is still held in the old arrays when 6
// begins, so frame 6 hides the release and frame 7 drops the claim.
void Input::BeginFrame() {
    // A claimed press stays hidden through the frame that showed its release.
    if (_claimed && !_held[Index(Key::Mouse0)] && !_down[Index(Key::Mouse0)]) _claimed = false;
    // A press and release between two frames gives down and up both true with held false, so a
    // quick tap is not lost.
    for (std::size_t i = 0; i < KeyCount; ++i) {
        _down[i] = _pressedSince[i];
        _up[i] = _releasedSince[i];
        _held[i] = _state[i];
    }
    _pressedSince.fill(false);
    _releasedSince.fill(false);

    // Taken before the pointer is overwritten; several moves merge, so x going 100, 130, 120 gives
    // 20.
    _pointerDelta = _pointerFed - _pointer;
    _pointer = _pointerFed;

    // Touches that ended in an earlier snapshot are gone; a touch that began and ended between
    // two frames is reported as Began now and as Ended on the next frame.
    std::erase_if(_live, [](const LiveTouch& t) { return t.reported; });
    _touches.clear();
    for (LiveTouch& t : _live) {
        Touch out;
        out.fingerId = t.fingerId;
        out.position = t.position;
        out.deltaPosition = t.position - t.framePosition;
        // Began goes first and leaves the ended or canceled flag set for the next snapshot to
        // report.
        if (t.began) {
            out.phase = TouchPhase::Began;
            t.began = false;
        } else if (t.canceled) {
            out.phase = TouchPhase::Canceled;
            t.reported = true;
        } else if (t.ended) {
            out.phase = TouchPhase::Ended;
            t.reported = true;
        } else {
            // Judged by position, not by the phase fed: a finger that moved and came back reads as
            // Stationary.
            out.phase = out.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        t.framePosition = t.position;
        _touches.push_back(out);
    }
}

} // namespace Engine
