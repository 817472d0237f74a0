/*
 * Gives the base class the victory state's spin event, or null when no state is held.
 */
#include "audio/OnVictoryStateSoundResponse.h"

#include "combat/VictoryState.h"

namespace Morvane {

void OnVictoryStateSoundResponse::SetState(VictoryState* state) {
    _state = state;
}

Engine::Event<>* OnVictoryStateSoundResponse::Source() {
    VictoryState* source = _state.Get();
    return source ? &source->OnSpin() : nullptr;
}

} // namespace Morvane
