/*
 * Shows the report interface while its phase runs and leads on from it by one of two buttons. When
 * there is a sequence, both buttons first check that this phase is still its current one, so a
 * press after the phase has been left does nothing.
 */
#include "economy/ReportPhase.h"

#include "economy/RewardsPhase.h"
#include "economy/UI_Report.h"
#include "flow/LevelManager.h"
#include "flow/LevelSequence.h"
#include "flow/UI_Phase.h"

namespace Morvane {

Engine::Event<>& ReportPhase::OnBeginGlobal() {
    static Engine::Event<> event;
    return event;
}

Engine::Event<>& ReportPhase::OnEndGlobal() {
    static Engine::Event<> event;
    return event;
}

void ReportPhase::SetPhaseUI(UI_Phase* ui) {
    _phaseUI = ui;
}

void ReportPhase::SetReport(UI_Report* report) {
    _victoryUI = report;
}

void ReportPhase::CallBegin() {
    OnBeginGlobal().Raise();
    if (UI_Phase* ui = _phaseUI.Get()) ui->Show();
    if (UI_Report* report = _victoryUI.Get()) report->Show();
}

void ReportPhase::OnEnded() {
    OnEndGlobal().Raise();
    if (UI_Phase* ui = _phaseUI.Get()) ui->Hide();
}

void ReportPhase::Chest() {
    LevelSequence* sequence = _sequence.Get();
    if (sequence && sequence->Current() == this) sequence->SetState<RewardsPhase>();
}

void ReportPhase::Next() {
    LevelSequence* sequence = _sequence.Get();
    // Without a sequence this check is passed over and the level manager is still asked, whereas
    // Chest needs one.
    if (sequence && sequence->Current() != this) return; // pressed twice: the first one led on
    if (LevelManager* manager = LevelManager::Instance()) manager->GoToNextLevel();
}

} // namespace Morvane
