/*
 * Turns the simple look described by an asset, a colour and a shape name, into a material and the
 * two components that draw it.
 */
#include "level/assets/AssetVisuals.h"

#include "platform/core/SceneObject.h"
#include "platform/render/MaterialOverrides.h"

#include <string>

namespace Morvane {

std::shared_ptr<Engine::Material> AssetVisuals::Tint(std::string_view name, const glm::vec4& color) {
    auto material = std::make_shared<Engine::Material>(std::string(name));
    // Sets the same property that TextureColorChanger overrides per renderer, so this colour is
    // the material's base value.
    material->Properties().SetColor("_BaseColor", color);
    return material;
}

// Names must match exactly, in lower case: "box" gives a box, while "Box" or an empty name gives
// the fallback.
Engine::MeshKind AssetVisuals::Shape(std::string_view model, Engine::MeshKind fallback) {
    if (model == "box") return Engine::MeshKind::Box;
    if (model == "sphere") return Engine::MeshKind::Sphere;
    if (model == "capsule") return Engine::MeshKind::Capsule;
    if (model == "cylinder") return Engine::MeshKind::Cylinder;
    if (model == "plane") return Engine::MeshKind::Plane;
    return fallback;
}

void AssetVisuals::AddRenderer(Engine::SceneObject& visual, const std::shared_ptr<Engine::Material>& material,
                               Engine::MeshKind shape) {
    // The material pointer is shared, so objects given the same one also share its colour.
    visual.AddComponent<Engine::Renderer>(material);
    visual.AddComponent<Engine::MeshShape>(shape);
}

} // namespace Morvane
