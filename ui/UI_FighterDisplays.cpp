/*
 * Keeps the fight's interface displays bound to the roster's current fighter. Enabling subscribes
 * to the roster and binds at once to the current fighter; each later announcement calls Initialize
 * again, which moves the display's handlers from the old fighter's parts to the new one's. From
 * then on, fight, health and ammunition events drive the drawing. Handlers are added with the
 * display as owner, so RemoveOwner(this) can take them off again.
 */
#include "ui/UI_FighterDisplays.h"

#include "combat/Characters.h"
#include "combat/DefaultAmmunition.h"
#include "combat/FightingState.h"
#include "combat/Health.h"
#include "combat/Monster.h"
#include "combat/Switchable.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "ui/ElementSetters.h"
#include "ui/TextLabel.h"
#include "ui/UI_NumberLabel.h"

#include <charconv>

namespace Morvane {

namespace {
void SetEnabledIfChanged(Engine::Component* component, bool enabled) {
    if (component && component->Enabled() != enabled) component->SetEnabled(enabled);
}
void SetFill(Engine::Image* image, float amount) {
    if (image && image->FillAmount() != amount) image->SetFillAmount(amount);
}
} // namespace

// --- binding to the roster

Characters* RosterBoundDisplay::Roster() {
    // The scene's instance is looked up on first need, and again if the reference has come to
    // yield null.
    if (!_characters) _characters = Characters::Instance();
    return _characters.Get();
}

void RosterBoundDisplay::OnEnabled() {
    Characters* roster = Roster();
    // The flag prevents a second subscription. Without a roster it stays false, so a later enable
    // tries again.
    if (!roster || _listening) return;
    _listening = true;
    roster->OnUpdated().Add([this](Switchable& s) { Initialize(s); }, this);
    if (Switchable* current = roster->Current()) Initialize(*current);
}

void RosterBoundDisplay::OnDisabled() {
    if (!_listening) return;
    _listening = false;
    // Reads the stored reference rather than calling Roster(), which could look up an instance
    // while this one is shutting down.
    if (Characters* roster = _characters.Get()) roster->OnUpdated().RemoveOwner(this);
}

// --- the enemy's bar

void UI_Enemy::OnCreated() {
    Hide();
}

void UI_Enemy::Initialize(Switchable& switchable) {
    // The old handlers go first, even when the same fighter is announced again; otherwise each
    // announcement would add another pair.
    if (FightingState* old = _fight.Get()) {
        old->OnBegin().RemoveOwner(this);
        old->OnEnd().RemoveOwner(this);
    }
    _switchable = &switchable;
    _fight = switchable.GetFightable();
    if (FightingState* fight = _fight.Get()) {
        fight->OnBegin().Add([this](FightingState& f) { Begin(f); }, this);
        fight->OnEnd().Add([this](FightingState& f) { End(f); }, this);
    }
}

void UI_Enemy::Begin(FightingState& fight) {
    Show();
    SetFill(_image.Get(), 1.0f);
    // Must come before _enemyHealth is overwritten, or the previous enemy's health would keep a
    // handler that can no longer be reached. The bar stays full until the new enemy's first health
    // update.
    StopFollowing();
    Monster* enemy = fight.Enemy.Get();
    if (Health* health = enemy ? enemy->GetHealth() : nullptr) {
        _enemyHealth = health;
        health->OnUpdated().Add([this](Health& h) { Check(h); }, this);
    }
}

void UI_Enemy::Check(Health& health) {
    // A fight that ends inside the health's own announcement is still called once by it.
    if (&health != _enemyHealth.Get()) return;
    SetFill(_image.Get(), health.GetPercentage());
}

void UI_Enemy::End(FightingState& /*fight*/) {
    Hide();
    SetFill(_image.Get(), 1.0f);
    StopFollowing();
}

void UI_Enemy::Show() {
    SetActiveOf(_visuals.Get(), true);
}

void UI_Enemy::Hide() {
    SetActiveOf(_visuals.Get(), false);
}

bool UI_Enemy::Shown() const {
    const Engine::SceneObject* visuals = _visuals.Get();
    return visuals && visuals->ActiveSelf();
}

void UI_Enemy::StopFollowing() {
    // Unsubscribe before clearing: the reference is the only way back to that health.
    if (Health* health = _enemyHealth.Get()) health->OnUpdated().RemoveOwner(this);
    _enemyHealth = nullptr;
}

void UI_Enemy::OnDestroyed() {
    RosterBoundDisplay::OnDestroyed();
    // Disabling only leaves the roster; the handlers on the fight and the enemy's health survive
    // it, so they are removed here.
    StopFollowing();
    if (FightingState* fight = _fight.Get()) {
        fight->OnBegin().RemoveOwner(this);
        fight->OnEnd().RemoveOwner(this);
    }
}

// --- the rider's bar

void UI_Health::OnEnabled() {
    RosterBoundDisplay::OnEnabled();
    // The base call binds only when it newly subscribes to a roster, so health already bound is
    // redrawn here in any case.
    if (Health* health = _health.Get()) UpdateLabel(*health);
}

void UI_Health::Initialize(Switchable& switchable) {
    _switchable = &switchable;
    Health* health = switchable.GetHealth();
    // The same health is redrawn without subscribing twice. When both are null, nothing is drawn.
    if (health == _health.Get()) {
        if (health) UpdateLabel(*health);
        return;
    }
    if (Health* old = _health.Get()) old->OnUpdated().RemoveOwner(this);
    _health = health;
    if (!health) return;
    UpdateLabel(*health);
    health->OnUpdated().Add([this](Health& h) { UpdateLabel(h); }, this);
}

void UI_Health::UpdateLabel(Health& health) {
    // The label divides the two: 40 points of 100 show as 0.4.
    if (UI_SliderLabel* label = _label.Get())
        label->SetLabelToPercentage(static_cast<float>(health.Current()), static_cast<float>(Health::MAX));
}

void UI_Health::OnDestroyed() {
    RosterBoundDisplay::OnDestroyed();
    if (Health* health = _health.Get()) health->OnUpdated().RemoveOwner(this);
}

// --- the ammunition indicator

void UI_WeaponAmmo::Initialize(Switchable& switchable) {
    _switchable = &switchable;
    DefaultAmmunition* ammunition = switchable.GetAmmunition();
    // Handlers move only when the ammunition object differs, but Check runs either way, so a
    // fighter without ammunition also gets the right look.
    if (ammunition != _ammunition.Get()) {
        if (DefaultAmmunition* old = _ammunition.Get()) old->OnUpdated().RemoveOwner(this);
        _ammunition = ammunition;
        if (ammunition) ammunition->OnUpdated().Add([this] { Check(); }, this);
    }
    Check();
}

void UI_WeaponAmmo::Check() {
    const DefaultAmmunition* ammunition = _ammunition.Get();
    // No ammunition object counts as not special and gives the endless look.
    const bool special = ammunition && ammunition->PriorityAvailable();
    SetEnabledIfChanged(_super.Get(), special);
    SetEnabledIfChanged(_text.Get(), special);
    SetEnabledIfChanged(_infinity.Get(), !special);
    SetEnabledIfChanged(_default.Get(), !special);
    if (!special) return;
    const int count = ammunition->GetPriorityAmount();
    TextLabel* text = _text.Get();
    // The text is rewritten only for a new count. The field starts at -1, so a first count of 0 is
    // still written.
    if (!text || count == _shownCount) return;
    _shownCount = count;
    // to_chars adds no terminator, so the view's length comes from result.ptr. Eleven characters
    // are available, just enough for the longest 32-bit value, -2147483648.
    const auto result = std::to_chars(_buffer.data(), _buffer.data() + _buffer.size() - 1, count);
    text->SetText(std::string_view(_buffer.data(), static_cast<std::size_t>(result.ptr - _buffer.data())));
}

void UI_WeaponAmmo::OnDestroyed() {
    RosterBoundDisplay::OnDestroyed();
    if (DefaultAmmunition* ammunition = _ammunition.Get()) ammunition->OnUpdated().RemoveOwner(this);
}

// --- the tap-battle prompts

void UI_TapBattle::OnEnabled() {
    // Both prompts start hidden, since binding only subscribes and does not set them.
    SetActiveOf(_tapFast.Get(), false);
    SetActiveOf(_finishHim.Get(), false);
    RosterBoundDisplay::OnEnabled();
}

void UI_TapBattle::Initialize(Switchable& switchable) {
    if (FightingState* old = _fight.Get()) {
        old->OnTapFightBegin().RemoveOwner(this);
        old->OnTapFightEnd().RemoveOwner(this);
    }
    _switchable = &switchable;
    _fight = switchable.GetFightable();
    if (FightingState* fight = _fight.Get()) {
        fight->OnTapFightBegin().Add([this](Monster* m) { CheckBegin(m); }, this);
        fight->OnTapFightEnd().Add([this](Monster* m) { CheckEnd(m); }, this);
    }
}

void UI_TapBattle::CheckBegin(Monster* monster) {
    SetActiveOf(_tapFast.Get(), true);
    Health* health = monster ? monster->GetHealth() : nullptr;
    if (!health) return;
    // Checked at once because the monster may already be weak when the battle begins, before its
    // health announces a change.
    CheckHealth(*health);
    if (Health* old = _followed.Get(); old && old != health) old->OnUpdated().RemoveOwner(this);
    // A repeated begin with the same monster keeps the one handler it already has.
    if (_followed.Get() != health) {
        _followed = health;
        health->OnUpdated().Add([this](Health& h) { CheckHealth(h); }, this);
    }
}

void UI_TapBattle::CheckHealth(Health& health) {
    // The limit is inclusive: 0.25 shows the prompt and 0.26 does not. A health of 0 hides it, as
    // there is nothing left to finish.
    const bool finish = health.GetPercentage() <= FINISH_AT && health.Current() > 0;
    SetActiveOf(_finishHim.Get(), finish);
}

void UI_TapBattle::CheckEnd(Monster* /*monster*/) {
    if (Health* health = _followed.Get()) health->OnUpdated().RemoveOwner(this);
    _followed = nullptr;
    SetActiveOf(_tapFast.Get(), false);
    SetActiveOf(_finishHim.Get(), false);
}

} // namespace Morvane
