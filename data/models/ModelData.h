#pragma once
#include "platform/render/MeshShape.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Morvane {

// Which colour a model part is painted with. The slots come from the asset that uses the model,
// so one model serves every asset that names it; a literal colour stays the same on every asset.
enum class ModelColorSlot {
    Body,    // the asset's colour
    Accent,  // the asset's accent, derived from its colour unless it gives one
    Dark,    // a deep shade of the colour (hooves, mouths, shadowed parts)
    Light,   // a pale tint of the colour (bellies, snouts)
    Literal, // the part's own colour
};

// One solid of a model, placed in the model's space: Y up, +Z the way the model faces, the origin
// where it stands (on the ground for creatures, at the centre for pickables and obstacles).
struct ModelPart {
    std::string name; // the part's object name; "Part <n>" when not given
    Engine::MeshKind shape = Engine::MeshKind::Box;
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};
    glm::vec3 rotation{0.0f}; // degrees [x, y, z], turned about Z first, then X, then Y
    ModelColorSlot slot = ModelColorSlot::Body;
    glm::vec4 color{1.0f};      // for a literal slot
    std::optional<float> shine; // the part's own gloss, over the model's (eyes that catch the light)
};

// A model as a designer wrote it (models/<name>.json); its name is the file name without ".json".
// The solids "box", "sphere", "capsule", "cylinder" and "plane" are models of one part too,
// built in.
struct ModelData {
    std::string name;
    std::string file; // relative to the assets folder
    std::vector<ModelPart> parts;
    // Where a rider sits on a mount, in the model's space; none for a model nobody rides.
    std::optional<glm::vec3> seat;
    // How glossy every part is, 0 (matt) to 1 (a cut gem's glint).
    float shine = 0.0f;
    // One of the built-in solids: drawn where the asset's old single solid stood, not on the ground.
    bool builtIn = false;
    bool readable = true;
};

using ModelIndex = std::map<std::string, ModelData, std::less<>>;

} // namespace Morvane
