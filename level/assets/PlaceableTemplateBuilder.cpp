/*
 * Builds the object tree of a placeable from its data. Make returns a template that carries the
 * name, whether it is a monster, and a callback with its own copy of the data, which runs Build on
 * the root it is given. Build creates the visuals first, because an obstacle and an encounter are
 * handed a pointer to them, then adds the colliders and behaviour of the kind.
 */
#include "level/assets/PlaceableTemplateBuilder.h"

#include "combat/DefaultObstacle.h"
#include "combat/EncounterDetector.h"
#include "combat/MonsterEncounter.h"
#include "combat/MonsterVictoryLogic.h"
#include "combat/PickableGem.h"
#include "combat/PickableKey.h"
#include "combat/TakeControlMonsterVictoryLogic.h"
#include "flow/WaitTime.h"
#include "level/Placeable.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace Morvane {

std::shared_ptr<const PlaceableTemplate> PlaceableTemplateBuilder::Make(const PlaceableData& data) {
    return std::make_shared<const PlaceableTemplate>(
        data.name, data.IsMonster(), [data](Engine::SceneObject& root) { Build(root, data); });
}

void PlaceableTemplateBuilder::Build(Engine::SceneObject& root, const PlaceableData& data) {
    Engine::Scene& scene = root.GetScene();
    Engine::SceneObject& visuals = scene.CreateObject("Visuals", &root);
    // The scale goes on this child and not on the root, so the pickup and obstacle colliders below
    // multiply by data.scale themselves: a pickupRadius of 0.5 at scale 2 makes a sphere of radius
    // 1.
    visuals.SetLocalScale(data.kind == PlaceableKind::Obstacle ? data.size * data.scale
                                                               : glm::vec3(data.scale));
    switch (data.kind) {
    case PlaceableKind::Gem:
        root.AddComponent<Engine::Collider>(Engine::ColliderShape::Sphere(data.pickupRadius * data.scale),
                                            true);
        root.AddComponent<PickableGem>().SetAmount(data.amount);
        return;
    case PlaceableKind::Key:
        root.AddComponent<Engine::Collider>(Engine::ColliderShape::Sphere(data.pickupRadius * data.scale),
                                            true);
        root.AddComponent<PickableKey>().SetAmount(data.amount);
        return;
    case PlaceableKind::Obstacle: {
        root.AddComponent<Engine::Collider>(Engine::ColliderShape::Box(data.size * data.scale), true);
        auto& obstacle = root.AddComponent<DefaultObstacle>();
        obstacle.SetVisuals(&visuals);
        obstacle.SetDamage(data.damage);
        obstacle.SetSlowPercentage(data.slowPercentage);
        return;
    }
    // Only an encounter goes on past the switch; the other kinds have returned by then.
    case PlaceableKind::Encounter:
        break;
    }
    const EncounterData& e = data.encounter;
    // Placed copies face along the path, so the rider comes from behind them (local -Z).
    Engine::SceneObject& detectorObject = scene.CreateObject("Detector", &root);
    // Half the height lifts the box to stand on the root's level: with detectorSize.y 4 and
    // detectorDistance 10 the centre is (0, 2, -10). Neither value is multiplied by data.scale.
    detectorObject.SetLocalPosition(glm::vec3(0.0f, 0.5f * e.detectorSize.y, -e.detectorDistance));
    detectorObject.AddComponent<Engine::Collider>(Engine::ColliderShape::Box(e.detectorSize), true);
    auto& detector = detectorObject.AddComponent<EncounterDetector>();

    auto& encounter = root.AddComponent<MonsterEncounter>();
    encounter.SetVisuals(&visuals);
    encounter.SetDetector(&detector);
    encounter.SetStartDelay(e.startDelay);
    encounter.SetNewDelay(e.newDelay);
    encounter.SetCameraState(e.camera);
    encounter.IsCPI = e.isCPI;
    switch (e.outcome) {
    case MonsterOutcome::Destroy:
        root.AddComponent<DefaultMonsterVictoryLogic>();
        break;
    case MonsterOutcome::Ride:
    case MonsterOutcome::Capture:
        root.AddComponent<WaitTime>();
        // Both outcomes share one component and the flag tells them apart: true for Ride, false
        // for Capture.
        root.AddComponent<TakeControlMonsterVictoryLogic>().SetDefault(e.outcome == MonsterOutcome::Ride);
        break;
    }
}

} // namespace Morvane
