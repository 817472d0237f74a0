#include "data/placeables/PlaceableTemplateBuilder.h"

#include "data/models/AssetVisuals.h"

#include "audio/SoundBank.h"
#include "combat/Damageable.h"
#include "combat/Death.h"
#include "combat/DefaultMonster.h"
#include "combat/DefaultObstacle.h"
#include "combat/EncounterDetector.h"
#include "combat/Equipment.h"
#include "combat/Health.h"
#include "combat/MonsterAnimator.h"
#include "combat/MonsterEncounter.h"
#include "combat/MonsterVictoryLogic.h"
#include "combat/OnPickupDisableResponse.h"
#include "combat/OnPickupSoundResponse.h"
#include "combat/PickableBullet.h"
#include "combat/PickableGem.h"
#include "combat/PickableHealth.h"
#include "combat/PickableKey.h"
#include "combat/PrefabAmmunition.h"
#include "combat/TakeControlMonsterVictoryLogic.h"
#include "data/AnimationControllers.h"
#include "data/models/ModelBuilder.h"
#include "data/models/ModelLoader.h"
#include "flow/Activator.h"
#include "flow/WaitTime.h"
#include "level/Placeable.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MaterialOverrides.h"

namespace Morvane {

namespace {
// The solid a placeable is drawn as when it names no model.
std::string_view PlaceableDefaultSolid(PlaceableKind kind) {
    switch (kind) {
    case PlaceableKind::Gem:
        return "sphere";
    case PlaceableKind::Health:
        return "capsule";
    case PlaceableKind::Bullets:
        return "cylinder";
    case PlaceableKind::Key:
    case PlaceableKind::Obstacle:
        return "box";
    case PlaceableKind::Encounter:
        return "capsule";
    }
    return "box";
}

// The pickup sound of the kind, from the scene's sounds; silent in a scene that has none.
void AddPickupSound(Engine::SceneObject& root, Pickable& pickable, PlaceableKind kind) {
    const char* name = kind == PlaceableKind::Gem      ? "gem"
                       : kind == PlaceableKind::Key    ? "key"
                       : kind == PlaceableKind::Health ? "heart"
                                                       : "ammo";
    auto& sound = root.AddComponent<OnPickupSoundResponse>();
    sound.SetPickable(&pickable);
    sound.SetAudio(SoundBank::Of(root.GetScene()).Find(name).get());
}

// A pickup hides its visual once taken.
template <typename Kind>
void AddPickable(Engine::SceneObject& root, Engine::SceneObject& visuals, const PlaceableData& data) {
    root.AddComponent<Engine::Collider>(Engine::ColliderShape::Sphere(data.pickupRadius * data.scale), true);
    auto& pickable = root.AddComponent<Kind>();
    pickable.SetAmount(data.amount);
    auto& activator = root.AddComponent<SingleGameObjectActivator>();
    activator.SetObject(&visuals);
    auto& response = root.AddComponent<OnPickupDisableResponse>();
    response.SetPickable(&pickable);
    response.SetActivator(&activator);
    AddPickupSound(root, pickable, data.kind);
}

// The monster of an encounter: its components in the order they find each other when created.
Engine::SceneObject& AddMonster(Engine::SceneObject& visuals, const EncounterData& e,
                                const MonsterParts& parts) {
    Engine::Scene& scene = visuals.GetScene();
    Engine::SceneObject& object = scene.CreateObject("Monster", &visuals);
    // The body the rider's bullets hit.
    object.AddComponent<Engine::Collider>(Engine::ColliderShape::Sphere(0.8f, {0, 1, 0}));
    auto& animator = object.AddComponent<Engine::Animator>(AnimationControllers::Monster());
    object.AddComponent<WaitTime>();
    auto& health = object.AddComponent<Health>();
    health.SetDefaultHealth(e.health);
    object.AddComponent<Death>();
    auto& damageable = object.AddComponent<Damageable>();
    health.SetDamageable(&damageable);
    auto& ammunition = object.AddComponent<PrefabAmmunition>();
    Engine::SceneObject& barrel = scene.CreateObject("Barrel", &object);
    barrel.SetLocalPosition({0, 1, 0.8f});
    auto& equipment = object.AddComponent<Equipment>();
    equipment.SetBarrel(&barrel);
    equipment.SetAmmunition(&ammunition);
    if (parts.weapon) {
        ammunition.SetDefault(parts.weapon->bullet.get());
        equipment.SetWeapon(parts.weapon->weapon);
    }
    object.AddComponent<MonsterAnimator>().SetAnimator(&animator);
    Engine::SceneObject& target = scene.CreateObject("Target", &object);
    target.SetLocalPosition({0, 1, 0});
    object.AddComponent<DefaultMonster>().SetTarget(&target);
    return object;
}
} // namespace

std::shared_ptr<const PlaceableTemplate>
PlaceableTemplateBuilder::Make(const PlaceableData& data, MonsterParts parts, const ModelData* model) {
    auto look = Look(data, model);
    return std::make_shared<const PlaceableTemplate>(
        data.name, data.IsMonster(), [data, parts = std::move(parts), look](Engine::SceneObject& root) {
            Build(root, data, parts, *look);
        });
}

std::shared_ptr<const ModelLook> PlaceableTemplateBuilder::Look(const PlaceableData& data,
                                                                const ModelData* model) {
    if (!model) model = ModelLoader::BuiltIn(data.model);
    if (!model) model = ModelLoader::BuiltIn(PlaceableDefaultSolid(data.kind));
    return ModelLook::Make(*model, ModelPalette::From(data.color, data.accent), data.name);
}

void PlaceableTemplateBuilder::Build(Engine::SceneObject& root, const PlaceableData& data,
                                     const MonsterParts& parts, const ModelLook& look) {
    Engine::Scene& scene = root.GetScene();
    Engine::SceneObject& visuals = scene.CreateObject("Visuals", &root);
    visuals.SetLocalScale(data.kind == PlaceableKind::Obstacle ? data.size * data.scale
                                                               : glm::vec3(data.scale));
    // An encounter's look is its monster's body; the visual object itself only holds it.
    if (!data.IsMonster()) look.Build(visuals);
    switch (data.kind) {
    case PlaceableKind::Gem:
        AddPickable<PickableGem>(root, visuals, data);
        return;
    case PlaceableKind::Key:
        AddPickable<PickableKey>(root, visuals, data);
        return;
    case PlaceableKind::Health:
        AddPickable<PickableHealth>(root, visuals, data);
        return;
    case PlaceableKind::Bullets:
        AddPickable<PickableBullet>(root, visuals, data);
        return;
    case PlaceableKind::Obstacle: {
        root.AddComponent<Engine::Collider>(Engine::ColliderShape::Box(data.size * data.scale), true);
        auto& obstacle = root.AddComponent<DefaultObstacle>();
        obstacle.SetVisuals(&visuals);
        obstacle.SetDamage(data.damage);
        obstacle.SetSlowPercentage(data.slowPercentage);
        return;
    }
    case PlaceableKind::Encounter:
        break;
    }
    const EncounterData& e = data.encounter;
    Engine::SceneObject& monster = AddMonster(visuals, e, parts);
    // Below the monster, so that the body turns to face the rider with it and a hit's flash finds
    // every part. A model stands on the ground; a bare solid floats where the body collider is.
    Engine::SceneObject& body = scene.CreateObject("Body", &monster);
    if (look.Model().builtIn) body.SetLocalPosition({0, 1, 0});
    look.Build(body);
    AssetVisuals::AddHitFlash(body);
    // Placed copies face along the path, so the rider comes from behind them (local -Z).
    Engine::SceneObject& detectorObject = scene.CreateObject("Detector", &root);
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
    case MonsterOutcome::Capture: {
        root.AddComponent<WaitTime>();
        auto& logic = root.AddComponent<TakeControlMonsterVictoryLogic>();
        logic.SetDefault(e.outcome == MonsterOutcome::Ride);
        logic.SetType(e.type);
        logic.SetSwitchToPrefab(parts.rider.get());
        logic.SetCaptureBullet(parts.capture.get());
        Engine::SceneObject& point = scene.CreateObject("CapturePoint", &root);
        point.SetLocalPosition({0, 1, 0});
        logic.SetCapturePoint(&point);
        break;
    }
    }
}

} // namespace Morvane
