#pragma once
#include "data/models/ModelData.h"

namespace Morvane {

// The models of the built-in rider, for a game without asset files: a horse and the figure on its
// seat, in the same format as models/horse.json and models/rider.json (copies of those as first
// shipped), read by the same loader.
class ModelFallbacks {
public:
    static const ModelData& Mount();
    static const ModelData& Figure();
};

} // namespace Morvane
