#pragma once
#include "data/JsonReader.h"
#include "data/placeables/PlaceableData.h"

#include <span>
#include <string>

namespace Morvane {

// Reads one placeable template file (placeables/<name>.json): a gem, a key, an obstacle or a
// monster encounter, a health or special-bullet pickup. Faults go to `faults`; the result holds defaults
// where a field was faulty. The names of the other assets an encounter may refer to.
struct PlaceableReferences {
    std::span<const std::string> weapons;
    std::span<const std::string> riders;
    std::span<const std::string> models; // model files and the built-in solids
};

class PlaceableLoader {
public:
    static PlaceableData Load(const JsonReader::Json& root, const std::string& file, const std::string& name,
                              const PlaceableReferences& references, AssetFaults& faults);
};

} // namespace Morvane
