/*
 * Gives the base class the landing segment's reached event, or null when no segment is held.
 */
#include "audio/OnLandingSoundResponse.h"

#include "combat/LandingStripSegment.h"

namespace Morvane {

void OnLandingSoundResponse::SetSegment(LandingStripSegment* segment) {
    _segment = segment;
}

Engine::Event<>* OnLandingSoundResponse::Source() {
    LandingStripSegment* segment = _segment.Get();
    return segment ? &segment->OnReached() : nullptr;
}

} // namespace Morvane
