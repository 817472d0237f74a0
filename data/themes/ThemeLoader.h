#pragma once
#include "data/JsonReader.h"
#include "data/themes/ThemeData.h"

#include <span>
#include <string>

namespace Morvane {

// Reads one theme file (themes/<name>.json): the sky, horizon and fog of a level, its ground
// texture and its background scenery.
class ThemeLoader {
public:
    // The most props of one kind a background may hold: each is a few scene objects.
    static constexpr int MAX_SCENERY_COUNT = 1000;

    static ThemeData Load(const JsonReader::Json& root, const std::string& file, const std::string& name,
                          AssetFaults& faults);

    // The designer names of the ground patterns and the scenery kinds.
    static std::span<const EnumName<Engine::TexturePattern>> PatternNames();
    static std::span<const EnumName<SceneryKind>> SceneryNames();
};

} // namespace Morvane
