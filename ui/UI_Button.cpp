/*
 * Turns pointer news into a press that counts once. Down, exit and up share one flag, _inside:
 * down sets it, and exit or up clears it, so an up without a live press does nothing. The news
 * comes from the canvas or from ReadPointer, as decided on enabling.
 */
#include "ui/UI_Button.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "ui/UI_ButtonAnimationResponse.h"

namespace Morvane {

void UI_Button::SetAnimation(UI_ButtonAnimationResponse* animation) {
    _animation = animation;
}

bool UI_Button::Contains(glm::vec2 point) const {
    if (_onCanvas) {
        const Engine::RectTransform* rect = Engine::RectOf(Object());
        const Engine::UiCanvas* canvas = Object().GetComponentInParent<Engine::UiCanvas>();
        if (!rect || !canvas) return false;
        const Engine::UiRect drawn = rect->Visual().Bounds(rect->Rect());
        return Engine::UiRect{canvas->CanvasToScreen(drawn.min), canvas->CanvasToScreen(drawn.max)}.Contains(
            point);
    }
    return point.x >= _min.x && point.x <= _max.x && point.y >= _min.y && point.y <= _max.y;
}

void UI_Button::PointerDown() {
    _inside = true;
    if (UI_ButtonAnimationResponse* animation = _animation.Get()) animation->AnimateDown({});
    _onDown.Raise();
}

void UI_Button::PointerExit() {
    if (!_inside) return;
    _inside = false; // the press is cancelled
    if (UI_ButtonAnimationResponse* animation = _animation.Get()) animation->AnimateUp({});
}

void UI_Button::PointerUp() {
    if (!_inside) return;
    // Cleared before the animation starts, so a second release during it cannot count the press
    // again.
    _inside = false;
    if (UI_ButtonAnimationResponse* animation = _animation.Get()) {
        // The animation may finish after the button is gone, so the callback resolves a reference
        // first.
        animation->AnimateUp([self = Engine::Ref<UI_Button>(this)] {
            if (UI_Button* button = self.Get()) button->InvokePressed();
        });
        return;
    }
    InvokePressed();
}

void UI_Button::InvokePressed() {
    _onUp.Raise();
    _onPressed.Raise();
}

void UI_Button::OnEnabled() {
    // The choice is stored so that OnDisabled undoes the same registration that was made here.
    _onCanvas = Engine::RectOf(Object()) != nullptr;
    if (_onCanvas) {
        Engine::PointerComponent::OnEnabled();
        return;
    }
    _beforeTicks = GetScene().BeforeTicks().Add([this] { ReadPointer(); }, this);
}

void UI_Button::OnDisabled() {
    if (_onCanvas)
        Engine::PointerComponent::OnDisabled();
    else
        GetScene().BeforeTicks().Remove(_beforeTicks);
    _inside = false;
}

void UI_Button::ReadPointer() {
    const Engine::Input& input = GetInput();
    const glm::vec2 pointer = input.MousePosition();
    // The order matters: a press and release read in one frame still count, while a release off
    // the button finds the press already cancelled.
    if (input.GetKeyDown(Engine::Key::Mouse0) && Contains(pointer)) PointerDown();
    if (_inside && !Contains(pointer)) PointerExit();
    if (input.GetKeyUp(Engine::Key::Mouse0)) PointerUp();
}

} // namespace Morvane
