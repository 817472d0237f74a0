/*
 * Gives the base class the report phase's began event, or null when no phase is held.
 */
#include "audio/OnVictoryPhaseSoundResponse.h"

#include "economy/ReportPhase.h"

namespace Morvane {

void OnVictoryPhaseSoundResponse::SetPhase(ReportPhase* phase) {
    _phase = phase;
}

Engine::Event<>* OnVictoryPhaseSoundResponse::Source() {
    ReportPhase* source = _phase.Get();
    return source ? &source->OnBegan() : nullptr;
}

} // namespace Morvane
