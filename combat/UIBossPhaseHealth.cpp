/*
 * Ties a bar's visibility, fill and text to one Health through subscriptions held while the
 * component is enabled. Health updates lead to ShowInstantly, which refreshes everything and tells
 * the listeners, while damage is only passed on. Hiding is either animated, with a delayed call
 * that disables the canvas, or immediate when one of three phases begins. _showing records the
 * intent, so it turns false as soon as an animated hide starts, before the canvas goes.
 */
#include "combat/UIBossPhaseHealth.h"

#include "combat/DefeatPhase.h"
#include "combat/Health.h"
#include "economy/ReportPhase.h"
#include "economy/RewardsPhase.h"
#include "flow/ITextLabel.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <cmath>
#include <string>

namespace Morvane {

namespace {
// Deactivating and reactivating replays the label's entry animation.
void Replay(ITextLabel* text) {
    // A label that is not also a component has no object to toggle and is left as it is.
    if (auto* label = dynamic_cast<Engine::Component*>(text)) {
        label->Object().SetActive(false);
        label->Object().SetActive(true);
    }
}
} // namespace

void UIBossPhaseHealth::SetLifeText(ITextLabel* text) {
    _lifeText = text;
}

void UIBossPhaseHealth::SetHealth(Health* health) {
    _health = health;
}

void UIBossPhaseHealth::OnCreated() {
    _showing = false;
    Disable();
}

void UIBossPhaseHealth::OnEnabled() {
    // Clears earlier subscriptions first, so enabling twice does not double the handlers.
    Unsubscribe();
    if (Health* health = _health.Get()) {
        // Remembers the Health actually subscribed to. SetHealth may replace _health in the
        // meantime, and the handlers must still come off the old one; the new one is heard from
        // the next enable on.
        _subscribed = health;
        _updatedSubscription = health->OnUpdated().Add([this](Health& h) { UpdateLabel(h); }, this);
        _damagedSubscription = health->OnDamaged().Add([this](int damage) { TriggerDamage(damage); }, this);
    }
    _reportSubscription = ReportPhase::OnBeginGlobal().Add([this] { HideInstantly(); }, this);
    _defeatSubscription = DefeatPhase::OnBeginGlobal().Add([this] { HideInstantly(); }, this);
    _rewardsSubscription = RewardsPhase::OnBeginGlobal().Add([this] { HideInstantly(); }, this);
}

void UIBossPhaseHealth::OnDisabled() {
    Unsubscribe();
}

void UIBossPhaseHealth::Unsubscribe() {
    if (Health* health = _subscribed.Get()) {
        health->OnUpdated().Remove(_updatedSubscription);
        health->OnDamaged().Remove(_damagedSubscription);
    }
    _subscribed = nullptr;
    _updatedSubscription = {};
    _damagedSubscription = {};
    ReportPhase::OnBeginGlobal().Remove(_reportSubscription);
    DefeatPhase::OnBeginGlobal().Remove(_defeatSubscription);
    RewardsPhase::OnBeginGlobal().Remove(_rewardsSubscription);
}

void UIBossPhaseHealth::ShowInstantly() {
    // A hide still playing must not disable the bar after it has been shown again.
    if (_hideTween && IsCreated()) Engine::Tweens::Of(GetScene()).Kill(_hideTween);
    // The hide object is switched off so that a later Hide activates it afresh and its animation
    // plays again.
    if (Engine::SceneObject* hide = _hide.Get()) hide->SetActive(false);
    _showing = true;
    if (Engine::SceneObject* canvas = _canvas.Get()) canvas->SetActive(true);
    const Health* health = _health.Get();
    // Without a Health the bar shows as empty.
    const float p = health ? health->GetPercentage() : 0.0f;
    _onUpdated.Raise(p, health ? health->PreviousPercentage() : 0.0f);
    _fill = p;
    if (ITextLabel* text = _lifeText.Get()) {
        // The fraction becomes a whole percentage: 0.625 gives 62.5 and reads 62, and 0.004 reads
        // 0 although some health is left.
        text->SetText(std::to_string(static_cast<int>(std::lrint(p * 100.0f)) /* halves to even */));
        Replay(text);
    }
}

void UIBossPhaseHealth::Hide() {
    _showing = false;
    if (Engine::SceneObject* hide = _hide.Get()) hide->SetActive(true);
    Engine::Tweens& tweens = Engine::Tweens::Of(GetScene());
    // A second Hide during the animation restarts the countdown instead of leaving two pending.
    tweens.Kill(_hideTween);
    _hideTween = tweens.DelayedCall(hideDuration, [this] {
        // The id is forgotten once the call fires, so a later show does not try to kill a finished
        // tween.
        _hideTween = {};
        Disable();
    });
    tweens.SetLink(_hideTween, *this);
}

void UIBossPhaseHealth::HideInstantly() {
    _showing = false;
    Disable();
}

void UIBossPhaseHealth::Disable() {
    if (Engine::SceneObject* hide = _hide.Get()) hide->SetActive(false);
    if (Engine::SceneObject* canvas = _canvas.Get()) canvas->SetActive(false);
}

void UIBossPhaseHealth::TriggerDamage(int damage) {
    _onDamage.Raise(damage);
}

void UIBossPhaseHealth::UpdateLabel(Health& health) {
    // A bar already showing is refreshed even at full health, so healing back to the maximum is
    // displayed.
    if (health.Current() < Health::MAX || _showing) ShowInstantly();
}

} // namespace Morvane
