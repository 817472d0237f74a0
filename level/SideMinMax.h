#pragma once

namespace Morvane {

// The lateral limits of a level: how far left (Min) and right (Max) of the path centre the rider's
// mover lets it steer. Each level names one; the builder hands both to the current rider.
struct SideMinMax {
    float Min = 0.0f;
    float Max = 0.0f;
};

} // namespace Morvane
