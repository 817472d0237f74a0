#pragma once
#include "combat/AnimationSettings.h"

namespace Morvane {

// How a fade runs: its length in seconds and its shape over 0..1 (no curve is the straight line).
struct DurationCurve {
    float Duration = 0.5f;
    AnimationCurve Curve;
};

} // namespace Morvane
