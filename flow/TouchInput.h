#pragma once
#include "flow/SingletonBase.h"
#include "platform/input/Input.h"

#include <glm/vec2.hpp>

namespace Morvane {

// The player's one finger: a single configured key plus the pointer position. The engine reports
// the first touch as the primary pointer button, so the default key serves phones and the editor.
// Everything reads the engine's input snapshot of the current frame.
class TouchInput : public SingletonBase<TouchInput> {
public:
    Engine::Key TouchKey() const { return _key; }
    void SetTouchKey(Engine::Key key) { _key = key; }

    // The key went down this frame.
    bool Tapped() const { return GetInput().GetKeyDown(_key); }
    // The key is held, the down frame included.
    bool Holding() const { return GetInput().GetKey(_key); }
    // The key went up this frame.
    bool Released() const { return GetInput().GetKeyUp(_key); }
    // Pointer position in screen pixels.
    glm::vec2 MousePosition() const { return GetInput().MousePosition(); }
    bool TouchingScreen() const { return GetInput().TouchCount() > 0; }
    // This frame's horizontal pointer movement, scaled by the engine's axis setting.
    float HorizontalDirection() const { return GetInput().GetAxis("Mouse X"); }

private:
    Engine::Key _key = Engine::Key::Mouse0;
};

} // namespace Morvane
