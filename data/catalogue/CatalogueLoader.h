#pragma once
#include "data/JsonReader.h"
#include "data/catalogue/CatalogueData.h"

#include <span>
#include <string>

namespace Morvane {

// Reads the level catalogue (catalogue.json): the handcrafted levels in play order, the extra
// levels for given beaten-level counts and the boss landing strip. Level names are checked against
// `levelNames`, the level files found. `chestRewards` gives the chest room's nine gem ranges.
class CatalogueLoader {
public:
    static constexpr int MAX_CHEST_GEMS = 100000;
    static constexpr std::size_t CHEST_REWARDS = 9;

    static CatalogueData Load(const JsonReader::Json& root, const std::string& file,
                              std::span<const std::string> levelNames,
                              std::span<const std::string> riderNames, AssetFaults& faults);
};

} // namespace Morvane
