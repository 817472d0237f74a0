/*
 * Gives the base class the defeat phase's began event, or null when no phase is held.
 */
#include "audio/OnDefeatSoundResponse.h"

#include "combat/DefeatPhase.h"

namespace Morvane {

void OnDefeatSoundResponse::SetDefeat(DefeatPhase* defeat) {
    _defeat = defeat;
}

Engine::Event<>* OnDefeatSoundResponse::Source() {
    DefeatPhase* source = _defeat.Get();
    return source ? &source->OnBegan() : nullptr;
}

} // namespace Morvane
