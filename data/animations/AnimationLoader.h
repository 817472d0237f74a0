#pragma once
#include "combat/AnimationSettings.h"
#include "data/JsonReader.h"
#include "data/animations/AnimationData.h"

#include <string>

namespace Morvane {

// Reads one animation file (animations/<name>.json): "duration" (seconds), "from" and "to" (one
// to four numbers: a scale, a position or a colour) and "curve", a list of [time, factor] keys
// from time 0 to 1 (factors may overshoot).
class AnimationLoader {
public:
    static AnimationData Load(const JsonReader::Json& root, const std::string& file, const std::string& name,
                              AssetFaults& faults);
    // The curve of the keys: straight lines between them, flat beyond the ends; the straight line
    // from 0 to 1 without keys.
    static AnimationCurve Curve(const std::vector<glm::vec2>& keys);
    static Vector3AnimationSettings Vector3(const AnimationData& data);
    static ColorAnimationSettings Color(const AnimationData& data);
};

} // namespace Morvane
