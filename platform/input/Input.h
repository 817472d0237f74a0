#pragma once
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace Engine {

// Keys the game and the tester hooks can ask for. Mouse0 is the primary pointer button, which a
// touch screen's first finger also presses.
enum class Key : std::uint8_t {
    None,
    Mouse0,
    Mouse1,
    Mouse2,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    BackQuote,
    Minus,
    Equals,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// Key by its name ("Mouse0", "Space", "E", "Alpha1", "F1", ...); None when unknown.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

class InputListener;

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// The input of one frame. A front-end (window, headless script, test) feeds events between
// frames; BeginFrame turns them into the snapshot that every component reads during the frame.
// Pointer positions are screen pixels, origin bottom-left.
class Input {
public:
    Input();

    // --- reading (valid for the current frame)
    bool GetKey(Key key) const { return _held[Index(key)] && !Hidden(key); }
    bool GetKeyDown(Key key) const { return _down[Index(key)] && !Hidden(key); }
    bool GetKeyUp(Key key) const { return _up[Index(key)] && !Hidden(key); }
    bool GetMouseButton(int button) const { return GetKey(MouseKey(button)); }
    bool GetMouseButtonDown(int button) const { return GetKeyDown(MouseKey(button)); }
    bool GetMouseButtonUp(int button) const { return GetKeyUp(MouseKey(button)); }
    glm::vec2 MousePosition() const { return _pointer; }
    glm::vec2 PointerDelta() const { return _claimed ? glm::vec2(0.0f) : _pointerDelta; }
    // "Mouse X" / "Mouse Y": this frame's pointer movement in pixels times the axis scale. 0 for
    // any other name.
    float GetAxis(std::string_view name) const;
    float AxisScale() const { return _axisScale; }
    void SetAxisScale(float scale) { _axisScale = scale; }
    int TouchCount() const { return _claimed ? 0 : static_cast<int>(_touches.size()); }
    const Touch& GetTouch(int index) const { return _touches[static_cast<std::size_t>(index)]; }
    bool AnyKeyDown() const;

    // --- the interface's share of the pointer
    // The interface took the primary pointer's press: from now until the frame after its release
    // the game reads no Mouse0, no touch, no pointer delta and no "Mouse X" (the pointer's position
    // stays readable). The interface itself reads the Raw* values.
    void ClaimPointer() { _claimed = true; }
    bool PointerClaimed() const { return _claimed; }
    bool RawKey(Key key) const { return _held[Index(key)]; }
    bool RawKeyDown(Key key) const { return _down[Index(key)]; }
    bool RawKeyUp(Key key) const { return _up[Index(key)]; }
    glm::vec2 RawPointerDelta() const { return _pointerDelta; }

    // --- feeding (between frames)
    void FeedKey(Key key, bool pressed);
    void FeedPointer(glm::vec2 position);
    void FeedPointerButton(int button, bool pressed, glm::vec2 position);
    // Touch events; the first finger also drives the pointer and Mouse0, as phones report it.
    void FeedTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    void SetScreenSize(glm::vec2 size) { _screen = size; }
    glm::vec2 ScreenSize() const { return _screen; }
    // Told of every feed from outside (a recording); none by default. Not owned.
    void SetListener(InputListener* listener) { _listener = listener; }
    InputListener* Listener() const { return _listener; }
    // The part of the screen a notch, rounded corners or a home bar leave free, as insets in pixels
    // (left, bottom, right, top).
    void SetSafeInsets(glm::vec4 insets) { _safeInsets = insets; }
    glm::vec4 SafeInsets() const { return _safeInsets; }

    void BeginFrame();

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    static Key MouseKey(int button);
    void TakeKey(Key key, bool pressed);
    void TakePointerButton(int button, bool pressed, glm::vec2 position);
    bool Hidden(Key key) const { return _claimed && key == Key::Mouse0; }
    static constexpr std::size_t KeyCount = static_cast<std::size_t>(Key::Count);

    std::array<bool, KeyCount> _held{};
    std::array<bool, KeyCount> _down{};
    std::array<bool, KeyCount> _up{};
    std::array<bool, KeyCount> _pressedSince{}; // fed since last frame
    std::array<bool, KeyCount> _releasedSince{};
    std::array<bool, KeyCount> _state{}; // live state as fed

    glm::vec2 _pointer{0.0f};
    glm::vec2 _pointerFed{0.0f};
    glm::vec2 _pointerDelta{0.0f};
    glm::vec2 _screen{1080.0f, 1920.0f};
    glm::vec4 _safeInsets{0.0f};
    bool _claimed = false;
    float _axisScale = 0.1f;

    struct LiveTouch {
        int fingerId;
        glm::vec2 position;
        glm::vec2 framePosition; // where it was at the last snapshot
        bool began;
        bool ended;
        bool canceled;
        bool reported; // its end has been in a snapshot; dropped at the next one
    };
    std::vector<LiveTouch> _live;
    std::vector<Touch> _touches;
    int _primaryFinger = -1;
    InputListener* _listener = nullptr;
};

} // namespace Engine
