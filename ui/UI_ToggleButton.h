#pragma once
#include "combat/AnimationSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerHandler.h"

#include <glm/vec4.hpp>

namespace Engine {
class Graphic;
class Button;
} // namespace Engine

namespace Morvane {

class RectTransformScalePopup;

// A selectable: tabs and item cards. A press on an interactable toggle that is not yet pressed
// selects it (OnPressed, then the pressed look); a pressed one ignores presses until Unpress. A
// toggle that is not interactable only shows the pressed look, unless it is a tab. In momentary
// mode (`UsePointerUp`) it never stays pressed and the release plays the unpressed look.
class UI_ToggleButton : public Engine::PointerComponent {
public:
    bool UsePointerUp = false;
    bool TabButtons = false;
    bool Interactable = false;
    bool Pressed = false;
    bool Disabled = false;

    Engine::Event<>& OnPressed() { return _onPressed; }
    Engine::Event<>& OnPressedAnimation() { return _onPressedAnimation; }
    Engine::Event<>& OnUnpressedAnimation() { return _onUnpressedAnimation; }

    void PressAndInvoke();
    void Press();
    void Unpress();
    void OnPointerDown(const Engine::PointerEvent&) override;
    void OnPointerUp(const Engine::PointerEvent&) override;

private:
    Engine::Event<> _onPressed;
    Engine::Event<> _onPressedAnimation;
    Engine::Event<> _onUnpressedAnimation;
};

// While enabled, the toggle's pressed look tints its image `_pressed`; the unpressed look restores it.
class ToggleButtonPressedAnimation : public Engine::Component {
public:
    Engine::Ref<UI_ToggleButton> _button;
    glm::vec4 _pressed{0.8f, 0.8f, 0.8f, 1.0f};
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Ref<Engine::Graphic> _image;
    glm::vec4 _starting{1.0f};
    Engine::Subscription _down, _up;
};

// While enabled, the toggle's pressed look pops its scale to `_down`, the unpressed look to `_up`.
class UI_ToggleScaleResponse : public Engine::Component {
public:
    Engine::Ref<UI_ToggleButton> _button;
    Engine::Ref<RectTransformScalePopup> _popup;
    Vector3AnimationSettings _up, _down;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Subscription _downSub, _upSub;
};

// A stock button that can be clicked once per showing: a click turns it off, and enabling or
// disabling this component turns it on again.
class UIButtonOneTime : public Engine::Component {
public:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Ref<Engine::Button> _button;
    Engine::Subscription _click;
};

} // namespace Morvane
