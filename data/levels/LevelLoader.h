#pragma once
#include "data/JsonReader.h"
#include "data/levels/LevelData.h"
#include "data/placeables/PlaceableData.h"

#include <span>
#include <string>

namespace Morvane {

// Reads one level file (levels/<name>.json): the level asset's fields and, under "instance", the
// level instance (path, roads with their generators and fixed placements, tap-road finale, boss
// spawn, landing-strip spawner). Template names are checked against `placeables`. Faults of shape,
// type, range and reference go to `faults`; the rules that need the whole level (track numbers
// within their grid, a last road without an encounter in a tap level, ...) are checked by
// AssetValidator.
class LevelLoader {
public:
    // A course fits in a box of +-MAX_COORDINATE and is at most MAX_PATH_LENGTH long: at the slowest
    // rider's speed the longest path is still ridden in about eight minutes.
    static constexpr float MAX_COORDINATE = 1000.0f;
    static constexpr float MAX_PATH_LENGTH = 2000.0f;
    // The most gems a tap-road marker may show.
    static constexpr int MAX_TAP_GEMS = 1'000'000;

    static LevelData Load(const JsonReader::Json& root, const std::string& file, const std::string& name,
                          const PlaceableIndex& placeables, std::span<const std::string> themes,
                          AssetFaults& faults);
};

} // namespace Morvane
