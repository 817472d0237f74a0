/*
 * Tracks whether a control is pressed and usable, shows it by tinting a graphic, and builds
 * buttons, toggles and exclusive groups on that. Pointer events change the state and then call
 * ApplyTint. A toggle turned on reports to its group, which turns the others off before the toggle
 * raises its own change.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace Engine {

void Selectable::OnCreated() {
    if (!targetGraphic.Get()) targetGraphic = Object().GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool interactable) {
    if (_interactable == interactable) return;
    _interactable = interactable;
    if (!interactable) _pressed = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    if (!_hasBase) {
        // The colour is captured once and every tint starts from it; tinting the current colour
        // would darken it with each press.
        _base = g->Color();
        _hasBase = true;
    }
    g->SetColor(_base * Tint());
}

void Selectable::OnPointerDown(const PointerEvent&) {
    _pressed = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    _pressed = false;
    ApplyTint();
}

void Selectable::OnPointerExit(const PointerEvent&) {
    _pressed = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    // The canvas sends this only to the element being pressed, when the pointer slides back onto
    // it.
    _pressed = true;
    ApplyTint();
}

void Selectable::OnDisabled() {
    PointerComponent::OnDisabled();
    if (_pressed) {
        _pressed = false;
        ApplyTint();
    }
}

void Button::OnPointerClick(const PointerEvent&) {
    if (Interactable()) _onClick.Raise();
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (_on == on) return;
    // The state is set before the group hears of it. The others are then turned off, which does
    // not notify the group again, so the calls end there.
    _on = on;
    if (SceneObject* mark = checkmark.Get()) mark->SetActive(on);
    if (on)
        if (ToggleGroup* group = _group.Get()) group->NotifyOn(*this);
    if (notify) _onValueChanged.Raise(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) old->Remove(*this);
    _group = group;
    if (group) {
        group->Add(*this);
        // A toggle that joins while on wins over the one that was on.
        if (_on) group->NotifyOn(*this);
    }
}

void Toggle::OnEnabled() {
    Selectable::OnEnabled();
    if (SceneObject* mark = checkmark.Get()) mark->SetActive(_on);
}

void Toggle::OnDestroyed() {
    if (ToggleGroup* group = _group.Get()) group->Remove(*this);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!Interactable()) return;
    const ToggleGroup* group = _group.Get();
    if (_on && group && !group->allowSwitchOff) return; // the group keeps one on
    SetIsOn(!_on);
}

void ToggleGroup::Add(Toggle& toggle) {
    for (const Ref<Toggle>& t : _toggles)
        if (t.Get() == &toggle) return;
    _toggles.emplace_back(&toggle);
}

void ToggleGroup::Remove(Toggle& toggle) {
    // Entries whose toggle is gone are dropped along the way.
    std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return !t.Get() || t.Get() == &toggle; });
}

void ToggleGroup::NotifyOn(Toggle& toggle) {
    // The others raise their own change even when this toggle was set without notifying.
    for (const Ref<Toggle>& t : _toggles)
        if (Toggle* other = t.Get(); other && other != &toggle) other->SetIsOn(false);
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const Ref<Toggle>& t : _toggles)
        if (Toggle* toggle = t.Get(); toggle && toggle->IsOn()) return toggle;
    return nullptr;
}

} // namespace Engine
