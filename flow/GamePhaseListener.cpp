/*
 * Forwards the static phase event from start until destruction.
 */
#include "flow/GamePhaseListener.h"

#include "flow/LevelSequence.h"
#include "flow/MainPhase.h"
#include "flow/TapToBeginPhase.h"

namespace Morvane {

void GamePhaseListener::OnStart() {
    // Dropping the earlier subscription first keeps a repeated start from raising each event
    // twice.
    LevelSequence::PhaseChanged().Remove(_subscription);
    _subscription = LevelSequence::PhaseChanged().Add([this](Phase* phase) { OnPhaseChanged(phase); }, this);
}

void GamePhaseListener::OnDestroyed() {
    LevelSequence::PhaseChanged().Remove(_subscription);
}

void GamePhaseListener::OnPhaseChanged(Phase* phase) {
    // A null phase fails both casts, so nothing is raised.
    if (dynamic_cast<TapToBeginPhase*>(phase))
        onTapToBegin.Raise();
    else if (dynamic_cast<MainPhase*>(phase))
        onMain.Raise();
}

} // namespace Morvane
