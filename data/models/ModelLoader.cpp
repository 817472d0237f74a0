/*
 * Reads model descriptions from JSON and keeps the one-part solids that need no file. Load walks
 * the "parts" list and passes each entry to ReadModelPart, which reads every field and then
 * reports whether any of them added a fault; only parts without one are kept. Faults are collected
 * in the caller's list, so reading goes on and one pass can report several. ReadReference works at
 * the other end, turning an asset's "model" field into a name to look up.
 */
#include "data/models/ModelLoader.h"

#include <algorithm>
#include <array>

namespace Morvane {

namespace {
// Plane is left out, so a part cannot ask for it; a plane comes only as a built-in model.
constexpr std::array<EnumName<Engine::MeshKind>, 6> kModelShapes{{
    {"box", Engine::MeshKind::Box},
    {"roundedBox", Engine::MeshKind::RoundedBox},
    {"sphere", Engine::MeshKind::Sphere},
    {"capsule", Engine::MeshKind::Capsule},
    {"cylinder", Engine::MeshKind::Cylinder},
    {"cone", Engine::MeshKind::Cone},
}};

// Literal has no name here because it is chosen by writing a colour that starts with '#'.
constexpr std::array<EnumName<ModelColorSlot>, 4> kModelSlots{{
    {"body", ModelColorSlot::Body},
    {"accent", ModelColorSlot::Accent},
    {"dark", ModelColorSlot::Dark},
    {"light", ModelColorSlot::Light},
}};

// Must list the same names as BuiltInModels, or a name offered to designers would find no model in
// BuiltIn.
const std::array<std::string, 5> kBuiltInModelNames{"box", "capsule", "cylinder", "plane", "sphere"};

// Size, centre and slot stay at ModelPart's defaults: a unit solid at the origin in the body
// colour. The file name stays empty.
ModelData OneSolidModel(std::string name, Engine::MeshKind shape) {
    ModelData model;
    model.name = std::move(name);
    model.builtIn = true;
    ModelPart part;
    part.name = "Part 1";
    part.shape = shape;
    model.parts.push_back(part);
    return model;
}

const std::array<ModelData, 5>& BuiltInModels() {
    static const std::array<ModelData, 5> models{
        OneSolidModel("box", Engine::MeshKind::Box),
        OneSolidModel("capsule", Engine::MeshKind::Capsule),
        OneSolidModel("cylinder", Engine::MeshKind::Cylinder),
        OneSolidModel("plane", Engine::MeshKind::Plane),
        OneSolidModel("sphere", Engine::MeshKind::Sphere),
    };
    return models;
}

// A part's colour: a slot name or a literal "#rrggbb".
void ReadPartColor(JsonReader& part, ModelPart& out) {
    // Without the field the part keeps its default slot, Body.
    const JsonReader::Json* value = part.Find("color");
    if (!value) return;
    if (value->is_string()) {
        const std::string& text = value->get_ref<const std::string&>();
        for (const auto& slot : kModelSlots)
            if (slot.name == text) {
                out.slot = slot.value;
                return;
            }
        if (text.starts_with('#')) {
            glm::vec4 color{1.0f};
            if (part.ToColor(*value, part.FieldPath("color"), color)) {
                out.slot = ModelColorSlot::Literal;
                out.color = color;
            }
            // Leaves even when the colour could not be read, so the general message below is not
            // added for a text starting with '#'. The slot then stays Body.
            return;
        }
    }
    part.Fault("color", "one of \"body\", \"accent\", \"dark\", \"light\" or a colour \"#rrggbb\"");
}

bool ReadModelPart(JsonReader& reader, std::size_t index, ModelPart& part) {
    AssetFaults& faults = reader.Faults();
    // Faults are counted before and after, since the list is shared with the rest of the file and
    // may already hold some.
    const std::size_t before = faults.Count();
    // The index starts at 0 and the names at 1. It is the place in the list as read, so a third
    // part stays "Part 3" when the second is dropped.
    part.name = reader.String("name", "Part " + std::to_string(index + 1));
    const auto shape = reader.RequireEnum<Engine::MeshKind>("shape", kModelShapes);
    if (shape) part.shape = *shape;
    if (!reader.Has("size")) {
        reader.Fault("size", "three sizes [x, y, z] (missing)");
    } else {
        part.size = reader.Vec3("size", part.size, 0.01f, 20.0f, "three sizes [x, y, z]");
    }
    part.center = reader.Vec3("center", part.center, -20.0f, 20.0f);
    part.rotation =
        reader.Vec3("rotation", part.rotation, -360.0f, 360.0f, "three angles [x, y, z] in degrees");
    ReadPartColor(reader, part);
    // Set only when written, because an empty value means the model's gloss applies. A written 0
    // makes this part matt on a glossy model.
    if (reader.Has("shine")) part.shine = reader.Float("shine", 0.0f, 0.0f, 1.0f);
    return faults.Count() == before;
}
} // namespace

ModelData ModelLoader::Load(const JsonReader::Json& root, const std::string& file, const std::string& name,
                            AssetFaults& faults) {
    ModelData model;
    model.name = name;
    model.file = file;
    JsonReader reader(root, file, "", faults);
    if (!reader.Valid()) {
        model.readable = false;
        return model;
    }
    if (!reader.Has("parts")) reader.Fault("parts", "a list [ ... ] of parts (missing)");
    std::vector<JsonReader> parts = reader.Objects("parts");
    // An empty list gets its own message; the array test keeps that message from a "parts" of
    // another type.
    if (reader.Has("parts") && parts.empty() && reader.Find("parts")->is_array())
        reader.Fault("parts", "a list of at least one part");
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i].Valid()) continue;
        ModelPart part;
        // The model stays readable even if every part is dropped here, so its part list can be
        // empty.
        if (ReadModelPart(parts[i], i, part)) model.parts.push_back(std::move(part));
    }
    model.shine = reader.Float("shine", 0.0f, 0.0f, 1.0f);
    // Left unset when absent, which tells a model without a seat from one whose seat is at the
    // origin.
    if (reader.Has("seat")) model.seat = reader.Vec3("seat", glm::vec3(0.0f), -20.0f, 20.0f);
    return model;
}

std::span<const std::string> ModelLoader::BuiltInNames() {
    return kBuiltInModelNames;
}

const ModelData* ModelLoader::BuiltIn(std::string_view name) {
    for (const ModelData& model : BuiltInModels())
        if (model.name == name) return &model;
    return nullptr;
}

std::string ModelLoader::ReadReference(JsonReader& reader, std::string_view assetName,
                                       std::span<const std::string> names) {
    if (!reader.Has("model")) {
        // The match is exact, and only `names` is searched, so the caller has to include the
        // built-in names in it.
        const bool known = std::find(names.begin(), names.end(), assetName) != names.end();
        return known ? std::string(assetName) : std::string();
    }
    return reader.AssetName("model", names,
                            "a model file in models/ or one of \"box\", \"sphere\", \"capsule\", "
                            "\"cylinder\", \"plane\"",
                            false);
}

} // namespace Morvane
