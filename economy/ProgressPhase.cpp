/*
 * Shows the phase interface and then the progress screen when the phase begins, and hides the
 * phase interface when it ends. Each is held by reference and skipped when it is not there.
 */
#include "economy/ProgressPhase.h"

#include "economy/UI_ProgressPhase.h"
#include "flow/LevelManager.h"
#include "flow/UI_Phase.h"

namespace Morvane {

void ProgressPhase::SetPhaseUI(UI_Phase* ui) {
    _phaseUI = ui;
}
void ProgressPhase::SetProgressScreen(UI_ProgressPhase* screen) {
    _ui_progress = screen;
}
void ProgressPhase::SetLevelManager(LevelManager* manager) {
    _levelManager = manager;
}

void ProgressPhase::CallBegin() {
    if (UI_Phase* ui = _phaseUI.Get()) ui->Show();
    if (UI_ProgressPhase* screen = _ui_progress.Get()) screen->Show();
}

void ProgressPhase::OnEnded() {
    if (UI_Phase* ui = _phaseUI.Get()) ui->Hide();
}

} // namespace Morvane
