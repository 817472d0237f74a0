#pragma once
#include <memory>

namespace Morvane {

class PlaceableTemplate;

// One kind of placeable in a track information: which template, and how many slots it fills.
struct PlaceableInformation {
    int Count = 0;
    std::shared_ptr<const PlaceableTemplate> Prefab;
};

} // namespace Morvane
