/*
 * Supplies a mount and a seated figure from JSON text held in the program, so no asset file has to
 * be opened for them. Each accessor parses its text on the first call, through ModelLoader::Load,
 * and afterwards returns the same stored model. The texts therefore have to keep to the loader's
 * field names and ranges, just as a model file does.
 */
#include "data/models/ModelFallbacks.h"

#include "data/models/ModelLoader.h"

namespace Morvane {

namespace {
// Parts without a "color" take the body colour. The torso's 1.5 length runs along Y until the 90
// degree turn about X lays it along Z; its top is then at 0.95 + 0.3 = 1.25, just above the seat
// at 1.22. Move the seat along with the torso.
constexpr const char* kFallbackMountJson = R"json(
{
  "parts": [
    {"name": "Torso", "shape": "capsule", "size": [0.55, 1.5, 0.6], "center": [0, 0.95, 0], "rotation": [90, 0, 0]},
    {"name": "Neck", "shape": "capsule", "size": [0.3, 0.8, 0.32], "center": [0, 1.35, 0.62], "rotation": [35, 0, 0]},
    {"name": "Head", "shape": "box", "size": [0.28, 0.3, 0.55], "center": [0, 1.7, 0.88], "rotation": [20, 0, 0]},
    {"name": "Eye L", "shape": "sphere", "size": [0.09, 0.09, 0.09], "center": [-0.15, 1.78, 0.9], "color": "#1b1b22"},
    {"name": "Eye R", "shape": "sphere", "size": [0.09, 0.09, 0.09], "center": [0.15, 1.78, 0.9], "color": "#1b1b22"},
    {"name": "Ear L", "shape": "box", "size": [0.07, 0.16, 0.05], "center": [-0.09, 1.93, 0.74]},
    {"name": "Ear R", "shape": "box", "size": [0.07, 0.16, 0.05], "center": [0.09, 1.93, 0.74]},
    {"name": "Mane", "shape": "box", "size": [0.1, 0.6, 0.14], "center": [0, 1.52, 0.5], "rotation": [35, 0, 0], "color": "accent"},
    {"name": "Leg FL", "shape": "cylinder", "size": [0.15, 0.75, 0.15], "center": [-0.17, 0.37, 0.5]},
    {"name": "Leg FR", "shape": "cylinder", "size": [0.15, 0.75, 0.15], "center": [0.17, 0.37, 0.5]},
    {"name": "Leg BL", "shape": "cylinder", "size": [0.15, 0.75, 0.15], "center": [-0.17, 0.37, -0.5]},
    {"name": "Leg BR", "shape": "cylinder", "size": [0.15, 0.75, 0.15], "center": [0.17, 0.37, -0.5]},
    {"name": "Tail", "shape": "capsule", "size": [0.13, 0.7, 0.13], "center": [0, 0.8, -0.9], "rotation": [30, 0, 0], "color": "accent"}
  ],
  "seat": [0, 1.22, -0.05]
}
)json";

// Only the helmet takes a palette colour; the other parts are literal. The legs hang below the
// origin, to about -0.28, and sit 0.31 to either side, since the horse's torso is 0.275 wide from
// its middle.
constexpr const char* kFallbackFigureJson = R"json(
{
  "parts": [
    {"name": "Torso", "shape": "capsule", "size": [0.34, 0.62, 0.28], "center": [0, 0.36, 0], "color": "#3d6fd8"},
    {"name": "Head", "shape": "sphere", "size": [0.3, 0.3, 0.3], "center": [0, 0.82, 0.03], "color": "#f1c7a0"},
    {"name": "Helmet", "shape": "sphere", "size": [0.33, 0.2, 0.34], "center": [0, 0.92, 0.0], "color": "accent"},
    {"name": "Eye L", "shape": "sphere", "size": [0.05, 0.05, 0.05], "center": [-0.07, 0.84, 0.17], "color": "#1b1b22"},
    {"name": "Eye R", "shape": "sphere", "size": [0.05, 0.05, 0.05], "center": [0.07, 0.84, 0.17], "color": "#1b1b22"},
    {"name": "Arm L", "shape": "capsule", "size": [0.1, 0.46, 0.1], "center": [-0.2, 0.4, 0.16], "rotation": [120, 0, 0], "color": "#3d6fd8"},
    {"name": "Arm R", "shape": "capsule", "size": [0.1, 0.46, 0.1], "center": [0.2, 0.4, 0.16], "rotation": [120, 0, 0], "color": "#3d6fd8"},
    {"name": "Leg L", "shape": "capsule", "size": [0.13, 0.52, 0.13], "center": [-0.31, -0.02, 0.08], "rotation": [10, 0, 0], "color": "#2b3a55"},
    {"name": "Leg R", "shape": "capsule", "size": [0.13, 0.52, 0.13], "center": [0.31, -0.02, 0.08], "rotation": [10, 0, 0], "color": "#2b3a55"}
  ]
}
)json";

// The loader leaves out a part that has a fault, and the fault list ends with this call, so after
// editing a text check that every part still appears.
ModelData ReadFallbackModel(const char* text, const char* name) {
    AssetFaults faults;
    ModelData model =
        ModelLoader::Load(JsonReader::Json::parse(text), std::string("built-in ") + name, name, faults);
    return model;
}
} // namespace

const ModelData& ModelFallbacks::Mount() {
    // A local static is built once, on first use, and the returned reference stays valid until the
    // program shuts down.
    static const ModelData model = ReadFallbackModel(kFallbackMountJson, "horse");
    return model;
}

const ModelData& ModelFallbacks::Figure() {
    static const ModelData model = ReadFallbackModel(kFallbackFigureJson, "rider");
    return model;
}

} // namespace Morvane
