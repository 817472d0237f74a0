/*
 * Runs the unlocked look of a card and decides which progress widget is current. Prepare asks
 * every widget, and the one that fits calls Set on this state. Co_Animate then waits for the
 * current widget's routine and may switch to another, while a rewarded video switches straight to
 * the riding toggle.
 */
#include "meta/UI_UnlockableUnlocked.h"

#include "meta/UI_Unlockable.h"
#include "meta/UI_UnlockableProgress.h"
#include "meta/UI_Unlockables.h"
#include "meta/Unlockable.h"
#include "ui/ElementSetters.h"

namespace Morvane {

void UI_UnlockableUnlocked::Initialize(std::shared_ptr<Unlockable> unlockable, UI_Unlockable* ui_unlockable,
                                       UI_Tab* tab) {
    // Copied rather than moved, because the loop below still hands the same pointer to every
    // widget.
    UI_UnlockableState::Initialize(unlockable, ui_unlockable, tab);
    for (const Engine::Ref<UI_UnlockableProgress>& progress : _progresses)
        if (UI_UnlockableProgress* p = progress.Get()) p->Initialize(unlockable, this, tab);
}

void UI_UnlockableUnlocked::Begin() {
    SetActiveOf(_visuals.Get(), true);
    _onReset.Raise();
    if (_unlockable && _unlockable->IsUnlocked() && !_unlockable->PreviousUnlocked) _onUnlocked.Raise();
}

void UI_UnlockableUnlocked::End() {
    SetActiveOf(_visuals.Get(), false);
}

bool UI_UnlockableUnlocked::Prepare() {
    bool any = false;
    // The call stands left of `||`, so every widget prepares even after one has answered true.
    // This happens while the card is still locked too, so the right widget is already chosen when
    // the reveal comes.
    for (const Engine::Ref<UI_UnlockableProgress>& progress : _progresses)
        if (UI_UnlockableProgress* p = progress.Get()) any = p->Prepare(false, false) || any;
    if (_unlockable && _unlockable->GetProgression() > 0 && _unlockable->WatchedUnlockedAnimation) {
        if (UI_Unlockable* card = _ui_unlockable.Get()) card->Set(this);
        return any;
    }
    SetActiveOf(_visuals.Get(), false);
    return false;
}

// The old widget ends before the new one begins, so setting the current widget again restarts it.
// Null only ends the current one.
void UI_UnlockableUnlocked::Set(UI_UnlockableProgress* progress) {
    if (UI_UnlockableProgress* current = _current.Get()) current->End();
    _current = progress;
    if (progress) progress->Begin();
}

Engine::Routine UI_UnlockableUnlocked::Co_Animate() {
    // Cleared first, so only a switch requested while the widget's routine runs is carried out.
    Change = nullptr;
    if (UI_UnlockableProgress* current = _current.Get()) co_await current->Co_Begin();
    if (UI_UnlockableProgress* change = Change.Get()) {
        if (_unlockable) _unlockable->Ride();
        Set(change);
    }
}

void UI_UnlockableUnlocked::ProgressBarFinished() {
    // Rides before switching, because the toggle's Begin reads Riding to choose its text and
    // badge.
    if (_unlockable) _unlockable->Ride();
    Set(_bottom.Get());
}

} // namespace Morvane
