#include "level/TapRoadsMinMax.h"

#include <algorithm>
#include <cmath>

namespace Morvane {

int TapRoadsMinMax::GetValueBasedOnPercentage(float percentage) const {
    const float t = std::clamp(percentage, 0.0f, 1.0f);
    const float value = static_cast<float>(_min) + static_cast<float>(_max - _min) * t;
    // nearbyint follows the default rounding mode, to nearest with halves to even.
    return static_cast<int>(std::nearbyint(value));
}

} // namespace Morvane
