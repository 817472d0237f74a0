#pragma once
#include "data/JsonReader.h"
#include "data/models/ModelData.h"

#include <span>
#include <string>
#include <string_view>

namespace Morvane {

// Reads one model file (models/<name>.json): its parts, each a solid with a size, a centre, an
// optional rotation and a colour slot, and an optional seat for a rider. Faults go to `faults`
// with the file, the field path and what was expected; a faulty part is left out.
class ModelLoader {
public:
    static ModelData Load(const JsonReader::Json& root, const std::string& file, const std::string& name,
                          AssetFaults& faults);

    // The built-in one-part models, by the solid they draw.
    static std::span<const std::string> BuiltInNames();
    // The built-in model of that name (one part of unit size at the origin, in the body colour),
    // none for another name.
    static const ModelData* BuiltIn(std::string_view name);

    // What an asset's "model" field reads as: the named model when it is one of `names` (files
    // and built-ins); the asset's own name when the field is absent and a model has that name;
    // else empty (the asset's usual solid), with a fault when the field names an unknown model.
    static std::string ReadReference(JsonReader& reader, std::string_view assetName,
                                     std::span<const std::string> names);
};

} // namespace Morvane
