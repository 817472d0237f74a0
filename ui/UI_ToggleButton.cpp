/*
 * Turns pointer presses on a toggle into events and lets small components react to them. The
 * toggle raises one event for the selection itself and two for its look; the tint and scale
 * components subscribe to the look events while enabled and leave the toggle's state alone. A last
 * component works apart from these, on a stock button that it turns off after a click.
 */
#include "ui/UI_ToggleButton.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "ui/Popups.h"

namespace Morvane {

void UI_ToggleButton::OnPointerDown(const Engine::PointerEvent&) {
    if (Disabled) return;
    if (!Interactable) {
        if (!TabButtons) _onPressedAnimation.Raise(); // feedback without selection
        return;
    }
    if (!Pressed) PressAndInvoke();
}

void UI_ToggleButton::OnPointerUp(const Engine::PointerEvent&) {
    if (!Disabled && UsePointerUp) _onUnpressedAnimation.Raise();
}

// Pressed is set before the events go out, so a listener that reads it sees the new state.
// Disabled and Interactable are not checked here; OnPointerDown does that for pointer input.
void UI_ToggleButton::PressAndInvoke() {
    if (!UsePointerUp) Pressed = true;
    _onPressed.Raise();
    _onPressedAnimation.Raise();
}

// Gives the pressed state and look without raising `_onPressed`, so code can mark a toggle as
// selected without running the selection's listeners.
void UI_ToggleButton::Press() {
    _onPressedAnimation.Raise();
    if (!UsePointerUp) Pressed = true;
}

void UI_ToggleButton::Unpress() {
    _onUnpressedAnimation.Raise();
    if (!UsePointerUp) Pressed = false;
}

void ToggleButtonPressedAnimation::OnCreated() {
    _image = Object().GetComponent<Engine::Graphic>();
    // Read once: the unpressed look returns to this colour, not to one set elsewhere later.
    if (const Engine::Graphic* image = _image.Get()) _starting = image->Color();
}

void ToggleButtonPressedAnimation::OnEnabled() {
    UI_ToggleButton* button = _button.Get();
    if (!button) return;
    _down = button->OnPressedAnimation().Add(
        [this] {
            if (Engine::Graphic* image = _image.Get()) image->SetColor(_pressed);
        },
        this);
    _up = button->OnUnpressedAnimation().Add(
        [this] {
            if (Engine::Graphic* image = _image.Get()) image->SetColor(_starting);
        },
        this);
}

// `_button` must still be the toggle used in OnEnabled, as the handles are removed from whatever
// it points to now.
void ToggleButtonPressedAnimation::OnDisabled() {
    if (UI_ToggleButton* button = _button.Get()) {
        button->OnPressedAnimation().Remove(_down);
        button->OnUnpressedAnimation().Remove(_up);
    }
}

void UI_ToggleScaleResponse::OnEnabled() {
    UI_ToggleButton* button = _button.Get();
    if (!button) return;
    _downSub = button->OnPressedAnimation().Add(
        [this] {
            if (RectTransformScalePopup* p = _popup.Get()) p->Begin(_down);
        },
        this);
    _upSub = button->OnUnpressedAnimation().Add(
        [this] {
            if (RectTransformScalePopup* p = _popup.Get()) p->Begin(_up);
        },
        this);
}

void UI_ToggleScaleResponse::OnDisabled() {
    if (UI_ToggleButton* button = _button.Get()) {
        button->OnPressedAnimation().Remove(_downSub);
        button->OnUnpressedAnimation().Remove(_upSub);
    }
}

void UIButtonOneTime::OnCreated() {
    _button = Object().GetComponent<Engine::Button>();
    if (Engine::Button* button = _button.Get())
        _click = button->OnClick().Add(
            [this] {
                if (Engine::Button* b = _button.Get()) b->SetInteractable(false);
            },
            this);
}

// Turns the button on even if other code had turned it off.
void UIButtonOneTime::OnEnabled() {
    if (Engine::Button* button = _button.Get()) button->SetInteractable(true);
}

void UIButtonOneTime::OnDisabled() {
    if (Engine::Button* button = _button.Get()) button->SetInteractable(true);
}

} // namespace Morvane
