#include "level/assets/PlaceableTemplateBuilder.h"

#include "combat/MonsterEncounter.h"
#include "level/Placeable.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

std::shared_ptr<const PlaceableTemplate> PlaceableTemplateBuilder::Make(const PlaceableData& data) {
    return std::make_shared<const PlaceableTemplate>(
        data.name, data.IsMonster(), [data](Engine::SceneObject& root) { Build(root, data); });
}

void PlaceableTemplateBuilder::Build(Engine::SceneObject& root, const PlaceableData& data) {
    Engine::Scene& scene = root.GetScene();
    Engine::SceneObject& visuals = scene.CreateObject("Visuals", &root);
    visuals.SetLocalScale(data.kind == PlaceableKind::Obstacle ? data.size * data.scale
                                                               : glm::vec3(data.scale));
    if (data.kind != PlaceableKind::Encounter) return;
    // Placed copies face along the path, so the rider comes from behind them (local -Z).
    Engine::SceneObject& detector = scene.CreateObject("Detector", &root);
    detector.SetLocalPosition(glm::vec3(0.0f, 0.0f, -data.encounter.detectorDistance));
    root.AddComponent<MonsterEncounter>();
}

} // namespace Morvane
