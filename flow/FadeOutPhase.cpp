/*
 * Starts the uncover and picks the following phase in the same begin step, without waiting for the
 * hide to finish.
 */
#include "flow/FadeOutPhase.h"

#include "flow/LevelManager.h"
#include "flow/LevelSequence.h"
#include "flow/MainPhase.h"
#include "flow/TapToBeginPhase.h"
#include "flow/UI_Phase.h"

namespace Morvane {

void FadeOutPhase::SetPhaseUI(UI_Phase* ui) {
    _phaseUI = ui;
}
void FadeOutPhase::SetLevelManager(LevelManager* manager) {
    _levelManager = manager;
}

void FadeOutPhase::CallBegin() {
    if (UI_Phase* ui = _phaseUI.Get()) ui->Hide();
    LevelSequence* sequence = _sequence.Get();
    if (!sequence) return;
    const LevelManager* manager = _levelManager.Get();
    // With no level manager set, this counts as a fresh level and goes to the start screen.
    if (manager && manager->IsRestarting())
        sequence->SetState<MainPhase>();
    else
        sequence->SetState<TapToBeginPhase>();
}

} // namespace Morvane
