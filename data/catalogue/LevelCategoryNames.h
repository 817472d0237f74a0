#pragma once
#include "data/JsonReader.h"
#include "flow/Level.h"

#include <array>

namespace Morvane {

// The designer names of the level categories, shared by level and rider files.
inline constexpr std::array<EnumName<LevelCategory>, 3> kLevelCategories{{
    {"land", LevelCategory::Land},
    {"water", LevelCategory::Water},
    {"sky", LevelCategory::Sky},
}};

} // namespace Morvane
