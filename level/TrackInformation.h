#pragma once
#include "level/PlaceableInformation.h"
#include "level/TrackAxis.h"

#include <vector>

namespace Morvane {

// What a generator places on one track (Vertical) or across one slot row (Horizontal).
struct TrackInformation {
    TrackAxis Axis = TrackAxis::Horizontal;
    // 1-based track number (Vertical) or slot row number (Horizontal); a randomized generator
    // draws its own number instead.
    int Track = 1;
    std::vector<PlaceableInformation> Informations;
};

} // namespace Morvane
