/*
 * Runs the level-complete screen as a routine that reveals its parts in turn. Show writes the
 * label, hides the parts and restarts Sequence. Sequence then brings back the label, lets the
 * unlockables panel run until its callback sets _unlockablesDone, and ends by showing one of the
 * two buttons.
 */
#include "economy/UI_Report.h"

#include "economy/CurrencyKeys.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "meta/UI_Unlockables.h"
#include "platform/core/SceneObject.h"
#include "ui/TextLabel.h"
#include "ui/UI_Button.h"

#include <string>

namespace Morvane {

void UI_Report::SetParts(TextLabel* label, UI_Button* chest, UI_Button* next) {
    _label = label;
    _chest = chest;
    _next = next;
}

void UI_Report::SetUnlockables(UI_Unlockables* panel) {
    _unlockables = panel;
}

void UI_Report::Show() {
    const LevelManager* manager = LevelManager::Instance();
    if (manager && manager->Level())
        if (TextLabel* label = _label.Get())
            label->SetText("LEVEL " + std::to_string(manager->Level()->LevelNumber()) + " Completed");
    if (TextLabel* label = _label.Get()) SetShown(&label->Object(), false);
    SetShown(_chest ? &_chest->Object() : nullptr, false);
    SetShown(_next ? &_next->Object() : nullptr, false);
    if (UI_Unlockables* panel = _unlockables.Get()) {
        panel->Hide();
        panel->Initialize([this] { _unlockablesDone = true; });
    }
    // A sequence still running from an earlier Show would otherwise reveal parts that were just
    // hidden.
    StopRoutine(_routine);
    _routine = StartRoutine(Sequence());
}

Engine::Routine UI_Report::Sequence() {
    if (TextLabel* label = _label.Get()) SetShown(&label->Object(), true);
    co_await Engine::Wait(STEP_SECONDS);
    if (UI_Unlockables* panel = _unlockables.Get()) {
        // Cleared before Begin, so a panel that finishes inside that call still ends the wait
        // below.
        _unlockablesDone = false;
        panel->Begin();
        // The handle is read again each frame: a panel that goes away midway ends the wait instead
        // of holding back the buttons.
        while (!_unlockablesDone && _unlockables.Get())
            co_await Engine::NextFrame();
    }
    const CurrencyKeys* keys = CurrencyKeys::Instance();
    // Three keys bring up the chest button and leave next hidden; two keys, or no CurrencyKeys
    // instance, bring up next.
    if (keys && keys->Currency() >= KEYS_FOR_CHEST) {
        SetShown(_chest ? &_chest->Object() : nullptr, true);
        co_return; // the sequence waits on the chest room's button
    }
    SetShown(_next ? &_next->Object() : nullptr, true);
}

void UI_Report::SetShown(Engine::SceneObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

} // namespace Morvane
