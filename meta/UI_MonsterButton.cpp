/*
 * Swaps the ridden monster from the bar and keeps the pressed look on one button. A press takes a
 * rider from the pool, hands it to the roster, then has the manager unpress the other shown
 * buttons. The manager shows and hides whole buttons, while the look swaps two separate objects.
 */
#include "meta/UI_MonsterButton.h"

#include "combat/Characters.h"
#include "combat/Switchable.h"
#include "flow/ObjectPools.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "ui/ElementSetters.h"

namespace Morvane {

void UI_MonsterButton::OnCreated() {
    // Cleared first because Press returns early while the flag is set.
    StartPressed = false;
    if (_startPressed) Press();
}

void UI_MonsterButton::Press() {
    if (StartPressed) return;
    SetActiveOf(_pressed.Get(), true);
    SetActiveOf(_unpressed.Get(), false);
    if (UI_MonsterButtonManager* manager = _manager.Get()) manager->Unpress(this);
    StartPressed = true;
}

void UI_MonsterButton::PressAndChange() {
    // Checked before the pool is asked, so a repeated press takes no second rider.
    if (StartPressed) return;
    Characters* roster = Characters::Instance();
    if (_prefab && roster)
        if (Switchable* rider = ObjectPools::Of(GetScene()).Take<Switchable>(*_prefab)) {
            roster->SetOld(*rider);
            ++_changes;
        }
    Press();
}

void UI_MonsterButton::Unpress() {
    SetActiveOf(_unpressed.Get(), true);
    SetActiveOf(_pressed.Get(), false);
    StartPressed = false;
}

void UI_MonsterButtonManager::Unpress(const UI_MonsterButton* exception) {
    for (const Engine::Ref<UI_MonsterButton>& ref : _buttons)
        if (UI_MonsterButton* button = ref.Get();
            button && button != exception && button->Object().ActiveSelf())
            button->Unpress();
}

void UI_MonsterButtonManager::Unlock(UI_MonsterButton* button) {
    if (button) SetActiveOf(&button->Object(), true);
}

void UI_MonsterButtonManager::HideAll() {
    for (const Engine::Ref<UI_MonsterButton>& ref : _buttons)
        if (UI_MonsterButton* button = ref.Get()) {
            // Unpressed before hiding: a flag left set would make the first press after a new
            // capture return early.
            button->Unpress();
            SetActiveOf(&button->Object(), false);
        }
}

bool UI_MonsterButtonManager::AnyShown() const {
    for (const Engine::Ref<UI_MonsterButton>& ref : _buttons)
        if (const UI_MonsterButton* button = ref.Get(); button && button->Object().ActiveSelf()) return true;
    return false;
}

} // namespace Morvane
