#pragma once

namespace Morvane {

// Which way a track information fills a generator's grid.
enum class TrackAxis {
    Horizontal = 0, // across every track, at one slot row
    Vertical = 1,   // along one track
};

} // namespace Morvane
