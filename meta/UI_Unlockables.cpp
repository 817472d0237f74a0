#include "meta/UI_Unlockables.h"

#include "meta/UI_Unlockable.h"
#include "meta/UI_UnlockableState.h"
#include "meta/Unlockable.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "ui/UI_ToggleButton.h"

namespace Morvane {

namespace {
void SetShown(Engine::SceneObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}
} // namespace

// --- panel

void UI_Unlockables::Initialize(std::function<void()> onCompleted) {
    if (UI_Tabs* tabs = _tabs.Get())
        tabs->Initialize(std::move(onCompleted));
    else if (onCompleted)
        onCompleted(); // a panel without tabs has nothing to show: its turn ends at once
}

void UI_Unlockables::Begin() {
    SetShown(_visuals.Get(), true);
    if (UI_Tabs* tabs = _tabs.Get()) tabs->Begin();
}

void UI_Unlockables::Hide() {
    SetShown(_visuals.Get(), false);
}

// --- tabs

void UI_Tabs::Initialize(std::function<void()> onCompleted) {
    _order = ORDER;
    _tabs.clear();
    Object().GetComponentsInChildren(_tabs, true);
    for (UI_Tab* tab : _tabs)
        tab->Initialize(this);
    _onCompleted = std::move(onCompleted);
}

void UI_Tabs::Interactable(bool interactable) {
    for (UI_Tab* tab : _tabs)
        tab->Interactable(interactable);
}

void UI_Tabs::Begin() {
    Interactable(false);
    Prepare();
    StopRoutine(_routine);
    _routine = StartRoutine(Co_Begin());
}

void UI_Tabs::Prepare() {
    _dictionary = {};
    for (const RarityType rarity : _order)
        if (UI_Tab* tab = Get(rarity)) _dictionary[Index(rarity)] = tab->Prepare();
}

Engine::Routine UI_Tabs::Co_Begin() {
    CheckAndSwitchToFirst();
    for (const RarityType rarity : _order) {
        UI_Tab* tab = Get(rarity);
        if (!tab) continue;
        if (_dictionary[Index(rarity)]) Set(tab);
        co_await tab->Co_Begin();
    }
    Interactable(true);
    if (_onCompleted) _onCompleted();
}

void UI_Tabs::CheckAndSwitchToFirst() {
    for (const RarityType rarity : _order)
        if (_dictionary[Index(rarity)]) {
            Set(rarity);
            return;
        }
    Set(_order[1]);
}

void UI_Tabs::TryStop() {
    StopRoutine(_routine);
}

void UI_Tabs::End() {
    Interactable(true);
}

void UI_Tabs::Set(UI_Tab* tab) {
    if (!tab) return;
    tab->Activate();
    for (UI_Tab* other : _tabs)
        if (other != tab) other->Deactivate();
}

void UI_Tabs::Set(RarityType rarity) {
    for (UI_Tab* tab : _tabs)
        if (tab->Rarity() == rarity) Set(tab);
}

void UI_Tabs::Set(const Unlockable& unlockable) {
    Set(unlockable.Rarity());
}

UI_Tab* UI_Tabs::Get(RarityType rarity) const {
    for (UI_Tab* tab : _tabs)
        if (tab->Rarity() == rarity) return tab;
    return nullptr;
}

void UI_Tabs::SetRandom() {
    if (_tabs.empty()) return;
    Set(_tabs[static_cast<std::size_t>(GetScene().GetRandom().Range(0, static_cast<int>(_tabs.size())))]);
}

// --- tab

void UI_Tab::Initialize(UI_Tabs* tabs) {
    _unlockables.clear();
    Object().GetComponentsInChildren(_unlockables, true);
    _tabs = tabs;
    for (UI_Unlockable* card : _unlockables)
        card->Initialize(this);
    if (_enabled) OnEnabled(); // the button may have been bound after it was enabled
}

bool UI_Tab::Prepare() {
    bool any = false;
    for (UI_Unlockable* card : _unlockables)
        any = card->Prepare() || any;
    return any;
}

Engine::Routine UI_Tab::Co_Begin() {
    for (UI_Unlockable* card : _unlockables)
        co_await card->Co_Begin();
}

void UI_Tab::Interactable(bool interactable) {
    for (UI_Unlockable* card : _unlockables)
        card->Interactable(interactable);
    if (UI_ToggleButton* button = _button.Get()) button->Interactable = interactable;
}

void UI_Tab::Activate() {
    if (_active) return;
    Show();
    if (UI_ToggleButton* button = _button.Get()) {
        button->OnPressedAnimation().Raise();
        if (!button->UsePointerUp) button->Pressed = true;
    }
    _active = true;
}

void UI_Tab::Deactivate() {
    // Hidden even when it was never opened: the data may place every tab's page shown.
    Hide();
    if (UI_ToggleButton* button = _button.Get()) {
        if (_active) button->OnUnpressedAnimation().Raise();
        button->Pressed = false;
    }
    _active = false;
}

void UI_Tab::Show() {
    SetShown(_visuals.Get(), true);
}

void UI_Tab::Hide() {
    SetShown(_visuals.Get(), false);
}

void UI_Tab::Pressed() {
    if (UI_Tabs* tabs = _tabs.Get()) tabs->Set(this);
}

void UI_Tab::InnerActivate() {
    Pressed();
}

void UI_Tab::OnEnabled() {
    OnDisabled();
    _enabled = true;
    if (UI_ToggleButton* button = _button.Get()) {
        _pressed = button->OnPressed().Add([this] { Pressed(); });
        _subscribed = button;
    }
}

void UI_Tab::OnDisabled() {
    if (UI_ToggleButton* button = _subscribed.Get()) button->OnPressed().Remove(_pressed);
    _pressed = {};
    _subscribed = nullptr;
    _enabled = false;
}

} // namespace Morvane
