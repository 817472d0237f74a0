#pragma once
#include "level/assets/JsonReader.h"
#include "level/assets/PlaceableData.h"

#include <string>

namespace Morvane {

// Reads one placeable template file (placeables/<name>.json): a gem, a key, an obstacle or a
// monster encounter. Faults go to `faults`; the result holds defaults where a field was faulty.
class PlaceableLoader {
public:
    static PlaceableData Load(const JsonReader::Json& root, const std::string& file, const std::string& name,
                              AssetFaults& faults);
};

} // namespace Morvane
