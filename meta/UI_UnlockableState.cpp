/*
 * Holds what the states of a card share and implements the locked one. Its Prepare either makes
 * the locked look current or hides it and leaves the card to the unlocked state. When progress is
 * fresh, Co_Animate plays the popup, and Unlock then stores the reveal and switches the card over.
 */
#include "meta/UI_UnlockableState.h"

#include "meta/UI_Unlockable.h"
#include "meta/UI_UnlockableUnlocked.h"
#include "meta/UI_Unlockables.h"
#include "meta/Unlockable.h"
#include "platform/core/SceneObject.h"
#include "ui/ElementSetters.h"
#include "ui/Popups.h"

namespace Morvane {

void UI_UnlockableState::Initialize(std::shared_ptr<Unlockable> unlockable, UI_Unlockable* ui_unlockable,
                                    UI_Tab* tab) {
    _unlockable = std::move(unlockable);
    _ui_unlockable = ui_unlockable;
    _tab = tab;
}

void UI_UnlockableLocked::Begin() {
    SetActiveOf(_visuals.Get(), true);
}

void UI_UnlockableLocked::End() {
    SetActiveOf(_visuals.Get(), false);
}

bool UI_UnlockableLocked::FreshProgress() const {
    return _unlockable && _unlockable->GetProgression() > 0 && !_unlockable->WatchedUnlockedAnimation;
}

// Progress 0 keeps the card locked with nothing to play; 30 with the reveal not yet watched keeps
// it locked and asks for the animation; 30 with it watched hides this look.
// UI_UnlockableUnlocked::Prepare tests for that last case, so the two conditions must change
// together.
bool UI_UnlockableLocked::Prepare() {
    // A card without an unlockable stays locked: there is nothing to reveal.
    if (!_unlockable || _unlockable->GetProgression() <= 0) {
        SetActiveOf(_visuals.Get(), true);
        if (UI_Unlockable* card = _ui_unlockable.Get()) card->Set(this);
        return false;
    }
    if (!_unlockable->WatchedUnlockedAnimation) {
        SetActiveOf(_visuals.Get(), true);
        if (UI_Unlockable* card = _ui_unlockable.Get()) card->Set(this);
        return true;
    }
    SetActiveOf(_visuals.Get(), false);
    return false;
}

Engine::Routine UI_UnlockableLocked::Co_Animate() {
    if (!FreshProgress()) co_return;
    RectTransformScalePopup* popup = _popup.Get();
    if (!popup) {
        // Without a popup the reveal still happens, at once.
        Unlock();
        co_return;
    }
    popup->Begin(_settings, [this] { Unlock(); });
    // Ends 0.01 seconds short of the popup's duration: 0.45 gives a wait of 0.44.
    co_await Engine::Wait(_settings.Duration - 0.01f);
}

void UI_UnlockableLocked::Unlock() {
    // Stored before the switch, and even when the card or its unlocked state is missing.
    if (_unlockable) _unlockable->SetWatchedAnimation();
    if (UI_Unlockable* card = _ui_unlockable.Get())
        if (UI_UnlockableUnlocked* unlocked = _unlocked.Get()) card->Set(unlocked);
}

} // namespace Morvane
