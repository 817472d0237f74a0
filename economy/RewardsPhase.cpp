/*
 * Runs the chest room phase: its start raises a global event before the interface is shown, and
 * its end hides that interface.
 */
#include "economy/RewardsPhase.h"

#include "flow/UI_Phase.h"

namespace Morvane {

Engine::Event<>& RewardsPhase::OnBeginGlobal() {
    static Engine::Event<> event;
    return event;
}

void RewardsPhase::SetPhaseUI(UI_Phase* ui) {
    _phaseUI = ui;
}

void RewardsPhase::CallBegin() {
    OnBeginGlobal().Raise();
    if (UI_Phase* ui = _phaseUI.Get()) ui->Show();
}

void RewardsPhase::OnEnded() {
    if (UI_Phase* ui = _phaseUI.Get()) ui->Hide();
}

} // namespace Morvane
