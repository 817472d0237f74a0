/*
 * Runs the two widgets an unlocked card can show: a progress slider with a rewarded video, and a
 * toggle that rides or unrides the unlockable. Each widget's Prepare reads WatchedAd of the
 * unlockable they share, and the one it suits passes itself to the owning UI_UnlockableUnlocked,
 * whose Set ends the old widget and begins the new one. Enabling can come before Initialize, so
 * both widgets remember that they are enabled and subscribe again once they are given their
 * unlockable.
 */
#include "meta/UI_UnlockableProgress.h"

#include "ads/UI_UnlockableAd.h"
#include "meta/UI_UnlockableUnlocked.h"
#include "meta/UI_Unlockables.h"
#include "meta/Unlockable.h"
#include "platform/core/SceneObject.h"
#include "ui/ElementSetters.h"
#include "ui/TextLabel.h"
#include "ui/UI_Button.h"
#include "ui/UI_NumberLabel.h"
#include "ui/UI_ToggleButton.h"

#include <cstdio>
#include <cstring>

namespace Morvane {

void UI_UnlockableProgress::Initialize(std::shared_ptr<Unlockable> unlockable,
                                       UI_UnlockableUnlocked* unlocked, UI_Tab* tab) {
    _unlockable = std::move(unlockable);
    _unlocked = unlocked;
    _tab = tab;
}

// --- slider

void UI_SliderUnlockableProgress::Initialize(std::shared_ptr<Unlockable> unlockable,
                                             UI_UnlockableUnlocked* unlocked, UI_Tab* tab) {
    UI_UnlockableProgress::Initialize(unlockable, unlocked, tab);
    if (UI_UnlockableAd* ad = _unlockableAd.Get()) ad->Initialize(_unlockable);
    if (_enabled) { // the button may have been bound after it was enabled
        // OnEnabled adds a handler without looking for an earlier one, so the old one has to go
        // first or a single press would ask for the video twice.
        if (UI_Button* button = _subscribedButton.Get()) button->OnPressed().Remove(_pressed);
        OnEnabled();
    }
}

void UI_SliderUnlockableProgress::OnEnabled() {
    _enabled = true;
    if (UI_Button* button = _button.Get()) {
        _pressed = button->OnPressed().Add([this] { TryShowAd(); });
        // Kept apart from `_button`, so the handler is later removed from the button it was added
        // to even if `_button` has been bound to another since.
        _subscribedButton = button;
    }
}

void UI_SliderUnlockableProgress::OnDisabled() {
    if (UI_UnlockableAd* ad = _unlockableAd.Get(); ad && UI_UnlockableAd::Subscribed()) ad->Unsubscribe();
    if (UI_Button* button = _subscribedButton.Get()) button->OnPressed().Remove(_pressed);
    _pressed = {};
    _subscribedButton = nullptr;
    _enabled = false;
}

void UI_SliderUnlockableProgress::TryShowAd() {
    UI_UnlockableAd* ad = _unlockableAd.Get();
    if (!ad) return;
    // The owner is looked up when the callback runs, not when the video is asked for, so without
    // an owner by then nothing happens.
    ad->TryShowAd([this] {
        if (UI_UnlockableUnlocked* unlocked = _unlocked.Get()) unlocked->ProgressBarFinished();
    });
}

void UI_SliderUnlockableProgress::Begin() {
    SetActiveOf(_visuals.Get(), true);
    SetText(_unlockable ? _unlockable->GetProgression() : 0, Unlockable::FULL_PROGRESSION);
}

void UI_SliderUnlockableProgress::End() {
    SetActiveOf(_visuals.Get(), false);
}

// The label and the slider use different totals: the label prints `second`, the slider divides by
// the price. With 30 and 100 and a price of 60, the label reads "30/100" while the slider gets 30
// of 60.
void UI_SliderUnlockableProgress::SetText(int first, int second) {
    // The 24 characters fit the longest case: two 32-bit numbers of 11 characters with their
    // signs, the slash and the closing zero.
    std::snprintf(_textBuffer.data(), _textBuffer.size(), "%d/%d", first, second);
    SetTextOf(_text.Get(), _textBuffer.data());
    if (UI_SliderLabel* label = _label.Get())
        label->SetLabelToPercentage(static_cast<float>(first),
                                    static_cast<float>(_unlockable ? _unlockable->Price() : 0));
}

Engine::Routine UI_SliderUnlockableProgress::Co_Begin() {
    if (_unlockable && _unlockable->WatchedAd) co_await Engine::NextFrame();
}

// Returns false on both paths, so this widget never gives its tab a reason to animate.
bool UI_SliderUnlockableProgress::Prepare(bool /*wasRiding*/, bool /*ignoreAnimation*/) {
    UI_UnlockableAd* ad = _unlockableAd.Get();
    if (ad) ad->Initialize(_unlockable);
    if (!_unlockable || _unlockable->WatchedAd) {
        SetActiveOf(_visuals.Get(), false);
        return false;
    }
    // Set calls Begin on this widget, which shows the visuals and fills in the text, so the lines
    // below only have to settle the video offer.
    if (UI_UnlockableUnlocked* unlocked = _unlocked.Get()) unlocked->Set(this);
    const bool offer = _unlockable->CanBeUnlocked();
    SetActiveOf(_image.Get(), offer);
    // The button is tested first because its object can only be taken from a button that exists.
    SetActiveOf(_button ? &_button->Object() : nullptr, offer);
    if (offer && ad) ad->AdSuggested();
    return false;
}

// --- bottom riding toggle

void UI_BottomUnlockableProgress::Initialize(std::shared_ptr<Unlockable> unlockable,
                                             UI_UnlockableUnlocked* unlocked, UI_Tab* tab) {
    UI_UnlockableProgress::Initialize(std::move(unlockable), unlocked, tab);
    // Enabled before the panel handed it its unlockable: listen to this one from now on.
    if (_enabled) OnEnabled();
}

void UI_BottomUnlockableProgress::OnEnabled() {
    _enabled = true;
    Listen();
    ApplyRiding();
}

void UI_BottomUnlockableProgress::OnDisabled() {
    _enabled = false;
    Unlisten();
}

// Starts with Unlisten, so calling it again while enabled moves the handlers to the new toggle and
// unlockable instead of doubling them.
void UI_BottomUnlockableProgress::Listen() {
    Unlisten();
    if (UI_ToggleButton* toggle = _toggle.Get()) {
        _pressed = toggle->OnPressed().Add([this] { CheckRiding(); });
        _subscribedToggle = toggle;
    }
    if (_unlockable) {
        _riding = _unlockable->OnRiding().Add([this] { EnableRiding(); });
        _stopRiding = _unlockable->OnStopRiding().Add([this] { DisableRiding(); });
        // Holds the unlockable the handlers sit on, since Initialize may already have replaced
        // `_unlockable` when Unlisten has to remove them.
        _listened = _unlockable;
    }
}

void UI_BottomUnlockableProgress::Unlisten() {
    if (UI_ToggleButton* toggle = _subscribedToggle.Get()) toggle->OnPressed().Remove(_pressed);
    _pressed = {};
    _subscribedToggle = nullptr;
    if (_listened) {
        _listened->OnRiding().Remove(_riding);
        _listened->OnStopRiding().Remove(_stopRiding);
        _listened.reset();
    }
    _riding = {};
    _stopRiding = {};
}

// The events report only changes, so the present state is read here whenever the widget is enabled
// or begins.
void UI_BottomUnlockableProgress::ApplyRiding() {
    if (_unlockable && _unlockable->Riding)
        EnableRiding();
    else
        DisableRiding();
}

void UI_BottomUnlockableProgress::EnableRiding() {
    SetActiveOf(_image.Get(), true);
    SetTextOf(_text.Get(), RIDING_TEXT);
}

void UI_BottomUnlockableProgress::DisableRiding() {
    SetActiveOf(_image.Get(), false);
    SetTextOf(_text.Get(), SELECT_TEXT);
}

// Presses do nothing until WatchedAd is set. The text and badge are not touched here; they change
// when the riding events reach EnableRiding or DisableRiding.
void UI_BottomUnlockableProgress::CheckRiding() {
    if (!_unlockable || !_unlockable->WatchedAd) return;
    if (_unlockable->Riding)
        _unlockable->Unride();
    else
        _unlockable->Ride();
}

void UI_BottomUnlockableProgress::Begin() {
    SetActiveOf(_visuals.Get(), true);
    ApplyRiding();
}

void UI_BottomUnlockableProgress::End() {
    SetActiveOf(_visuals.Get(), false);
}

Engine::Routine UI_BottomUnlockableProgress::Co_Begin() {
    co_await Engine::NextFrame();
}

// Takes the case the slider refuses: for a card with an unlockable, WatchedAd picks exactly one of
// the two. Otherwise it hides only its own visuals and leaves the state's current widget alone.
bool UI_BottomUnlockableProgress::Prepare(bool /*wasRiding*/, bool /*ignoreAnimation*/) {
    if (_unlockable && _unlockable->WatchedAd) {
        if (UI_UnlockableUnlocked* unlocked = _unlocked.Get()) unlocked->Set(this);
    } else {
        SetActiveOf(_visuals.Get(), false);
    }
    return false;
}

} // namespace Morvane
