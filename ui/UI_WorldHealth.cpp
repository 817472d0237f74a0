/*
 * Drives two kinds of floating health bar from health events. A change arrives at UpdateLabel,
 * which refreshes the image's fill and passes the current and previous fraction on through
 * `_onUpdated`; a fighter's bar may also pop up here, while a monster's waits for its encounter to
 * begin. Showing switches the canvas on before the popup grows it, and hiding switches it off only
 * once the shrink has ended. Global phase events cut this short by stopping the popup and
 * switching the canvas off at once.
 */
#include "ui/UI_WorldHealth.h"

#include "combat/DefeatPhase.h"
#include "combat/Health.h"
#include "combat/MonsterEncounter.h"
#include "economy/ReportPhase.h"
#include "economy/RewardsPhase.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "ui/ElementSetters.h"
#include "ui/Popups.h"

namespace Morvane {

// --- a fighter's bar

void UI_CharacterWorldHealth::SetHealth(Health* health) {
    const bool wasSubscribed = _subscribed;
    // The listener must come off the old health before `_health` is replaced, since OnDisabled
    // reaches the event through it. A bar that was not subscribed only stores the new health and
    // joins it when enabled.
    if (wasSubscribed) OnDisabled();
    _health = health;
    if (wasSubscribed) OnEnabled();
}

void UI_CharacterWorldHealth::OnStart() {
    _timer = 0.0f;
    _showing = false;
    SetCanvasActive(false);
}

void UI_CharacterWorldHealth::OnEnabled() {
    // Keeps a repeated call from adding the listeners twice; the same flag makes OnDisabled do
    // nothing when OnDestroyed calls it again.
    if (_subscribed) return;
    _subscribed = true;
    if (Health* health = _health.Get()) health->OnUpdated().Add([this](Health& h) { UpdateLabel(h); }, this);
    const auto hide = [this] { HideInstantly(); };
    ReportPhase::OnBeginGlobal().Add(hide, this);
    DefeatPhase::OnBeginGlobal().Add(hide, this);
    RewardsPhase::OnBeginGlobal().Add(hide, this);
}

void UI_CharacterWorldHealth::OnDisabled() {
    if (!_subscribed) return;
    _subscribed = false;
    if (Health* health = _health.Get()) health->OnUpdated().RemoveOwner(this);
    ReportPhase::OnBeginGlobal().RemoveOwner(this);
    DefeatPhase::OnBeginGlobal().RemoveOwner(this);
    RewardsPhase::OnBeginGlobal().RemoveOwner(this);
}

void UI_CharacterWorldHealth::UpdateLabel(Health& health) {
    // A dead monster's bar refreshes its fill by hand, because ShowInstantly would set `_showing`
    // again and the shrink's callback would then leave the canvas on.
    if (_monster && health.Current() <= 0) {
        Hide();
        const float p = health.GetPercentage();
        _onUpdated.Raise(p, health.PreviousPercentage());
        if (Engine::Image* image = _image.Get()) image->SetFillAmount(p);
        return;
    }
    // Full health does not bring up a hidden bar, but a visible one still moves to the new value.
    if (health.Current() >= Health::MAX) {
        if (_showing) ShowInstantly();
        return;
    }
    if (_showing)
        ShowInstantly();
    else
        Show();
}

void UI_CharacterWorldHealth::ShowInstantly() {
    _showing = true;
    SetCanvasActive(true);
    const Health* health = _health.Get();
    const float p = health ? health->GetPercentage() : 1.0f;
    _onUpdated.Raise(p, health ? health->PreviousPercentage() : 1.0f);
    if (Engine::Image* image = _image.Get()) image->SetFillAmount(p);
}

void UI_CharacterWorldHealth::Show() {
    ShowInstantly();
    if (TransformScalePopup* popup = _popup.Get()) popup->Begin(_show);
}

// Without an active popup there is no shrink and the canvas goes off directly. `_showing` is
// cleared before the shrink begins because the callback reads it to tell whether the bar was shown
// again meanwhile.
void UI_CharacterWorldHealth::Hide() {
    _showing = false;
    TransformScalePopup* popup = _popup.Get();
    if (!popup || !popup->Object().ActiveInHierarchy()) {
        SetCanvasActive(false);
        return;
    }
    // A new Show before the shrink ends keeps the bar up.
    popup->Begin(_hide, [this] {
        if (!_showing) SetCanvasActive(false);
    });
}

void UI_CharacterWorldHealth::HideInstantly() {
    _showing = false;
    if (TransformScalePopup* popup = _popup.Get()) popup->Stop();
    SetCanvasActive(false);
}

void UI_CharacterWorldHealth::Disable() {
    HideInstantly();
}

void UI_CharacterWorldHealth::OnUpdate() {
    if (_monster || !_showing) return;
    // Later hits leave the timer alone: with `_timeHealth` at 5 and a bar that popped up with the
    // timer at zero, a hit at 3 s still lets it hide at about 5 s, not 8 s.
    _timer += DeltaTime();
    if (_timer >= _timeHealth) {
        _timer = 0.0f;
        Hide();
    }
}

void UI_CharacterWorldHealth::SetCanvasActive(bool active) {
    SetActiveOf(_canvas.Get(), active);
}

// --- an encounter monster's bar

void UI_MonsterWorldHealth::SetHealth(Health* health) {
    const bool was = _subscribed;
    Unsubscribe();
    _health = health;
    if (was) Subscribe();
}

// Keeps the order used in SetHealth: leave the old encounter while `_encounter` still points to
// it, then join the new one if the bar was subscribed.
void UI_MonsterWorldHealth::SetEncounter(MonsterEncounter* encounter) {
    const bool was = _subscribed;
    Unsubscribe();
    _encounter = encounter;
    if (was) Subscribe();
}

void UI_MonsterWorldHealth::OnStart() {
    SetCanvasActive(false);
}

void UI_MonsterWorldHealth::OnEnabled() {
    Subscribe();
}

void UI_MonsterWorldHealth::OnDisabled() {
    Unsubscribe();
}

void UI_MonsterWorldHealth::Subscribe() {
    if (_subscribed) return;
    _subscribed = true;
    if (Health* health = _health.Get()) health->OnUpdated().Add([this](Health& h) { UpdateLabel(h); }, this);
    if (MonsterEncounter* encounter = _encounter.Get()) encounter->OnBegin().Add([this] { Show(); }, this);
    const auto hide = [this] { HideInstantly(); };
    ReportPhase::OnBeginGlobal().Add(hide, this);
    DefeatPhase::OnBeginGlobal().Add(hide, this);
}

void UI_MonsterWorldHealth::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    if (Health* health = _health.Get()) health->OnUpdated().RemoveOwner(this);
    if (MonsterEncounter* encounter = _encounter.Get()) encounter->OnBegin().RemoveOwner(this);
    ReportPhase::OnBeginGlobal().RemoveOwner(this);
    DefeatPhase::OnBeginGlobal().RemoveOwner(this);
}

// The last value is drawn before the shrink starts. A change in health never switches the canvas
// on here; only Show does that.
void UI_MonsterWorldHealth::UpdateLabel(Health& health) {
    UpdatePercentage();
    if (health.Current() <= 0) Hide();
}

// With no health set the bar reads as full, with 1 as both the current and the previous fraction.
void UI_MonsterWorldHealth::UpdatePercentage() {
    const Health* health = _health.Get();
    const float p = health ? health->GetPercentage() : 1.0f;
    _onUpdated.Raise(p, health ? health->PreviousPercentage() : 1.0f);
    if (Engine::Image* image = _image.Get()) image->SetFillAmount(p);
}

void UI_MonsterWorldHealth::Show() {
    SetCanvasActive(true);
    UpdatePercentage();
    if (TransformScalePopup* popup = _popup.Get()) popup->Begin(_show);
}

void UI_MonsterWorldHealth::Hide() {
    TransformScalePopup* popup = _popup.Get();
    if (!popup || !popup->Object().ActiveInHierarchy()) {
        SetCanvasActive(false);
        return;
    }
    popup->Begin(_hide, [this] { SetCanvasActive(false); });
}

void UI_MonsterWorldHealth::HideInstantly() {
    if (TransformScalePopup* popup = _popup.Get()) popup->Stop();
    SetCanvasActive(false);
}

bool UI_MonsterWorldHealth::Shown() const {
    const Engine::SceneObject* canvas = _canvas.Get();
    return canvas && canvas->ActiveSelf();
}

void UI_MonsterWorldHealth::SetCanvasActive(bool active) {
    SetActiveOf(_canvas.Get(), active);
}

} // namespace Morvane
