#pragma once
#include "data/JsonReader.h"
#include "data/camera/CameraData.h"

namespace Morvane {

// Reads the catalogue's "camera" object; a missing field keeps its default, a wrong one is a fault.
class CameraLoader {
public:
    static CameraData Load(JsonReader& reader);
};

} // namespace Morvane
