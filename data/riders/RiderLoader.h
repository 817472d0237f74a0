#pragma once
#include "data/JsonReader.h"
#include "data/riders/RiderData.h"

#include <span>
#include <string>

namespace Morvane {

// Reads one rider file (riders/<name>.json); `weapons` are the weapon names it may use, `models` the
// model names (files and built-in solids).
class RiderLoader {
public:
    static RiderData Load(const JsonReader::Json& root, const std::string& file, const std::string& name,
                          std::span<const std::string> weapons, std::span<const std::string> models,
                          AssetFaults& faults);
};

} // namespace Morvane
