#pragma once
#include "data/JsonReader.h"
#include "data/weapons/WeaponData.h"

#include <string>

namespace Morvane {

// Reads one weapon file (weapons/<name>.json): its fire groups, rates, barrel extents and bullets.
class WeaponLoader {
public:
    static WeaponData Load(const JsonReader::Json& root, const std::string& file, const std::string& name,
                           AssetFaults& faults);
};

} // namespace Morvane
