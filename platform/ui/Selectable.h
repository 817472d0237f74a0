#pragma once
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerHandler.h"

#include <glm/vec4.hpp>
#include <vector>

namespace Engine {

class Graphic;
class SceneObject;

// The stock pressable elements' common part: an interactable flag and a colour tint of a target
// graphic for each state (normal, pressed, off), multiplied into the graphic's own colour.
class Selectable : public PointerComponent {
public:
    Ref<Graphic> targetGraphic;
    glm::vec4 normalTint{1.0f};
    glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledTint{0.6f, 0.6f, 0.6f, 0.55f};

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool Pressed() const { return _pressed; }
    // The tint the target graphic shows now.
    glm::vec4 Tint() const { return !_interactable ? disabledTint : _pressed ? pressedTint : normalTint; }

    bool HandlesPointer() const override { return _interactable; }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;
    void OnPointerEnter(const PointerEvent&) override;
    void OnCreated() override;
    void OnDisabled() override;

protected:
    void ApplyTint();

private:
    bool _interactable = true;
    bool _pressed = false;
    glm::vec4 _base{1.0f};
    bool _hasBase = false;
};

// A stock button: OnClick when a press is released over it.
class Button : public Selectable {
public:
    Event<>& OnClick() { return _onClick; }
    void OnPointerClick(const PointerEvent&) override;

private:
    Event<> _onClick;
};

class ToggleGroup;

// A stock switch: a click flips it (within a group it only turns on), showing `checkmark` while on.
class Toggle : public Selectable {
public:
    Ref<SceneObject> checkmark;

    bool IsOn() const { return _on; }
    void SetIsOn(bool on, bool notify = true);
    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const { return _group.Get(); }
    Event<bool>& OnValueChanged() { return _onValueChanged; }

    void OnPointerClick(const PointerEvent&) override;
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    Event<bool> _onValueChanged;
    Ref<ToggleGroup> _group;
    bool _on = false;
};

// Keeps at most one of its toggles on (exactly one unless `allowSwitchOff`).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);
    // A toggle of the group turned on: the others go off.
    void NotifyOn(Toggle& toggle);
    Toggle* ActiveToggle() const;
    std::size_t Count() const { return _toggles.size(); }

private:
    std::vector<Ref<Toggle>> _toggles;
};

} // namespace Engine
