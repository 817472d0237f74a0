#include "ui/UI_Button.h"

#include "platform/core/Scene.h"
#include "platform/input/Input.h"

namespace Morvane {

bool UI_Button::Contains(glm::vec2 point) const {
    return point.x >= _min.x && point.x <= _max.x && point.y >= _min.y && point.y <= _max.y;
}

void UI_Button::PointerDown() {
    _inside = true;
    _onDown.Raise();
}

void UI_Button::PointerExit() {
    if (_inside) _inside = false; // the press is cancelled
}

void UI_Button::PointerUp() {
    if (!_inside) return;
    _inside = false;
    InvokePressed();
}

void UI_Button::InvokePressed() {
    _onUp.Raise();
    _onPressed.Raise();
}

void UI_Button::OnEnabled() {
    _beforeTicks = GetScene().BeforeTicks().Add([this] { ReadPointer(); }, this);
}

void UI_Button::OnDisabled() {
    GetScene().BeforeTicks().Remove(_beforeTicks);
    _inside = false;
}

void UI_Button::ReadPointer() {
    const Engine::Input& input = GetInput();
    const glm::vec2 pointer = input.MousePosition();
    if (input.GetKeyDown(Engine::Key::Mouse0) && Contains(pointer)) PointerDown();
    if (_inside && !Contains(pointer)) PointerExit();
    if (input.GetKeyUp(Engine::Key::Mouse0)) PointerUp();
}

} // namespace Morvane
