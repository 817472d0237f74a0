#pragma once
#include "level/assets/JsonReader.h"
#include "level/assets/ThemeData.h"

#include <string>

namespace Morvane {

// Reads one theme file (themes/<name>.json): the sky, ground and fog colours of a level.
class ThemeLoader {
public:
    static ThemeData Load(const JsonReader::Json& root, const std::string& file, const std::string& name,
                          AssetFaults& faults);
};

} // namespace Morvane
