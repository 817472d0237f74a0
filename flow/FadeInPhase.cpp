/*
 * Shows the cover before changing phase, because SetState begins the next phase inside the same
 * call.
 */
#include "flow/FadeInPhase.h"

#include "flow/LevelSequence.h"
#include "flow/UI_Phase.h"

namespace Morvane {

void FadeInPhase::SetPhaseUI(UI_Phase* ui) {
    _phaseUI = ui;
}

void FadeInPhase::CallBegin() {
    if (UI_Phase* ui = _phaseUI.Get()) ui->ShowInstantly();
    if (LevelSequence* sequence = _sequence.Get()) sequence->SetState(_builderPhase);
}

} // namespace Morvane
