#include "flow/UI_Cursor.h"

#include "flow/TouchInput.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void UI_Cursor::OnCreated() {
    Disable();
}

void UI_Cursor::Enable() {
    if (Engine::SceneObject* visuals = _visuals.Get()) visuals->SetActive(true);
}

void UI_Cursor::Disable() {
    if (Engine::SceneObject* visuals = _visuals.Get()) visuals->SetActive(false);
}

void UI_Cursor::Move() {
    const glm::vec2 screen = GetInput().MousePosition();
    if (const ICursorCanvas* canvas = _canvas.Get())
        Object().SetPosition(canvas->ScreenToCanvasWorld(screen));
    else
        Object().SetPosition(glm::vec3(screen, 0.0f));
}

void UI_Cursor::EnableAndMove() {
    Enable();
    Move();
}

Engine::Key UI_Cursor::FollowedKey() const {
    if (_useKeyboard) return _key;
    if (const TouchInput* touch = TouchInput::Instance()) return touch->TouchKey();
    return Engine::Key::Mouse0;
}

void UI_Cursor::OnUpdate() {
    const Engine::Input& input = GetInput();
    const Engine::Key key = FollowedKey();
    const bool held = input.GetKey(key);
    if (input.GetKeyDown(key))
        EnableAndMove();
    else if (held)
        Move();
    // A press and release between two frames reads as down and up at once: hide it again, or the
    // marker would stay on screen with no key held.
    if (input.GetKeyUp(key) && !held) Disable();
}

} // namespace Morvane
