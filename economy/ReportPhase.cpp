#include "economy/ReportPhase.h"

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

void ReportPhase::CallBegin() {
    OnBeginGlobal().Raise();
    if (UI_Phase* ui = _phaseUI.Get()) ui->Show();
}

void ReportPhase::OnEnded() {
    OnEndGlobal().Raise();
    if (UI_Phase* ui = _phaseUI.Get()) ui->Hide();
}

} // namespace Morvane
