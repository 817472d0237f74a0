/*
 * Gives scene objects a simple look: a coloured material, a basic solid picked by name and a
 * renderer that joins the two. Fighters can also be given a white flash for hits, which is added
 * to the renderers already in the model, so it has to come after them.
 */
#include "data/models/AssetVisuals.h"

#include "combat/AnimationSettings.h"
#include "combat/DamagedMaterialResponse.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MaterialOverrides.h"

#include <string>
#include <vector>

namespace Morvane {

std::shared_ptr<Engine::Material> AssetVisuals::Tint(std::string_view name, const glm::vec4& color) {
    // Each call makes a new material, so objects share one only if the caller passes the same
    // pointer on.
    auto material = std::make_shared<Engine::Material>(std::string(name));
    material->Properties().SetColor("_BaseColor", color);
    return material;
}

Engine::MeshKind AssetVisuals::Shape(std::string_view model, Engine::MeshKind fallback) {
    // Names must match exactly, including upper and lower case.
    if (model == "box") return Engine::MeshKind::Box;
    if (model == "sphere") return Engine::MeshKind::Sphere;
    if (model == "capsule") return Engine::MeshKind::Capsule;
    if (model == "cylinder") return Engine::MeshKind::Cylinder;
    if (model == "plane") return Engine::MeshKind::Plane;
    if (model == "roundedBox") return Engine::MeshKind::RoundedBox;
    if (model == "cone") return Engine::MeshKind::Cone;
    return fallback;
}

void AssetVisuals::AddRenderer(Engine::SceneObject& visual, const std::shared_ptr<Engine::Material>& material,
                               Engine::MeshKind shape) {
    visual.AddComponent<Engine::Renderer>(material);
    visual.AddComponent<Engine::MeshShape>(shape);
}

void AssetVisuals::AddHitFlash(Engine::SceneObject& model) {
    // A short white flash of the base colour: each part ends on its own material's colour.
    static const auto flash = [] {
        // Built on the first call and then shared, read-only, by every response.
        auto settings = std::make_shared<ColorAnimationSettings>();
        settings->Duration = 0.15f;
        settings->From = glm::vec4(1.0f);
        settings->To = glm::vec4(1.0f);
        return std::shared_ptr<const ColorAnimationSettings>(std::move(settings));
    }();
    std::vector<Engine::Renderer*> renderers;
    model.GetComponentsInChildren(renderers, true);
    for (Engine::Renderer* renderer : renderers) {
        // The response goes on the renderer's own object, so a second call for the same model
        // would add a second set.
        auto& response = renderer->Object().AddComponent<DamagedMaterialResponse>();
        response.SetRenderer(renderer);
        response.SetIntensity(false);
        response.SetSettings(flash);
    }
}

} // namespace Morvane
