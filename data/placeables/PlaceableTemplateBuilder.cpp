#include "data/placeables/PlaceableTemplateBuilder.h"

#include "data/models/AssetVisuals.h"

#include "audio/SoundBank.h"
#include "combat/AnimationSettings.h"
#include "combat/BossMonsterVictoryLogic.h"
#include "combat/Damageable.h"
#include "combat/DamagedMaterialResponse.h"
#include "combat/DamagedScaleResponse.h"
#include "combat/Death.h"
#include "combat/DefaultMonster.h"
#include "combat/DefaultObstacle.h"
#include "combat/DelayMaterialResponse.h"
#include "combat/Destroyable.h"
#include "combat/Detonatable.h"
#include "combat/DetonatorTrigger.h"
#include "combat/EncounterDetector.h"
#include "combat/Equipment.h"
#include "combat/Explodable.h"
#include "combat/ExplosionEffectable.h"
#include "combat/Health.h"
#include "combat/HitSparks.h"
#include "combat/MonsterAnimator.h"
#include "combat/MonsterEncounter.h"
#include "combat/MonsterVictoryLogic.h"
#include "combat/NewMonsterParticleResponse.h"
#include "combat/OnPickupDisableResponse.h"
#include "combat/OnPickupSoundResponse.h"
#include "combat/PickableBullet.h"
#include "combat/PickableGem.h"
#include "combat/PickableHealth.h"
#include "combat/PickableKey.h"
#include "combat/PrefabAmmunition.h"
#include "combat/TakeControlMonsterVictoryLogic.h"
#include "data/AnimationControllers.h"
#include "data/EffectParticles.h"
#include "data/models/ModelBuilder.h"
#include "data/models/ModelLoader.h"
#include "flow/Activator.h"
#include "flow/WaitTime.h"
#include "level/Placeable.h"
#include "meta/OnDeathUnlockableResponse.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MaterialOverrides.h"
#include "platform/render/ParticleSystem.h"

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
    case PlaceableKind::Detonator:
        return "box";
    case PlaceableKind::Encounter:
        return "capsule";
    case PlaceableKind::Explosive:
        return "cylinder";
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
    // Sparks fly where a hit lands.
    HitSparks::Of(object.GetScene()).Attach(damageable);
    // A presentation monster keeps answering hits once down, as its show goes on.
    damageable.SetIsCPI(e.isCPI);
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
    // Names the collection's entry: read by the encounter, reported when the monster dies.
    object.AddComponent<OnDeathUnlockableResponse>().SetUnlockable(parts.unlockable);
    Engine::SceneObject& target = scene.CreateObject("Target", &object);
    target.SetLocalPosition({0, 1, 0});
    object.AddComponent<DefaultMonster>().SetTarget(&target);
    return object;
}

// The looks a fight may add to a monster: sparkles when it is new to the player, the start-delay
// flash of every part of its model, the pop of each hit.
void AddEncounterLooks(Engine::SceneObject& root, Engine::SceneObject& monster, Engine::SceneObject& body,
                       const EncounterData& e) {
    if (e.newEffect) {
        // On the encounter's root: the effect plays before the monster's visuals are shown.
        Engine::ParticleSystem& sparkles =
            EffectParticles::Sparkles(root, {0.0f, 2.2f, 0.0f}, e.newEffect->color, e.newEffect->count);
        auto& response = root.AddComponent<NewMonsterParticleResponse>();
        response.SetParticle(&sparkles);
    }
    if (e.delayFlash) {
        // One settings asset for every part: each delay rewrites its duration.
        auto settings = std::make_shared<ColorAnimationSettings>();
        settings->From = e.delayFlash->color;
        std::vector<DamagedMaterialResponse*> flashes;
        body.GetComponentsInChildren(flashes, true);
        for (DamagedMaterialResponse* flash : flashes) {
            auto& delay = flash->Object().AddComponent<DelayMaterialResponse>();
            delay.SetMaterialResponse(flash);
            delay.SetSettings(settings);
            delay.SetBlack(e.delayFlash->black);
        }
    }
    if (e.hitPop) {
        auto settings = std::make_shared<Vector3AnimationSettings>();
        settings->From = glm::vec3(e.hitPop->from);
        settings->To = glm::vec3(e.hitPop->to);
        settings->Duration = e.hitPop->duration;
        // The body pops, not the monster's object, whose collider and aim stay as they are.
        auto& pop = monster.AddComponent<DamagedScaleResponse>();
        pop.SetPopup(&body);
        pop.SetSettings(std::move(settings));
        pop.relative = true;
    }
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
    // An obstacle's and a detonator's model fills their box.
    const bool boxed = data.kind == PlaceableKind::Obstacle || data.kind == PlaceableKind::Detonator;
    visuals.SetLocalScale(boxed ? data.size * data.scale : glm::vec3(data.scale));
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
        if (data.destroyable) {
            // A blast takes the whole obstacle away, its trigger too: it no longer hurts.
            root.AddComponent<Destroyable>().SetVisuals(&root);
            root.AddComponent<ExplosionEffectableDestroyable>();
        }
        return;
    }
    case PlaceableKind::Explosive: {
        auto& explodable = root.AddComponent<Explodable>();
        explodable.SetVisuals(&visuals);
        explodable.SetRadius(data.radius);
        explodable.SetParticle(&EffectParticles::Explosion(root, {0.0f, 0.5f, 0.0f}, data.radius));
        root.AddComponent<Detonatable>().SetExplodable(&explodable);
        return;
    }
    case PlaceableKind::Detonator: {
        // The pad lies flat on the road; its trigger reaches up to the rider's body.
        visuals.SetLocalPosition({0.0f, 0.5f * data.size.y * data.scale, 0.0f});
        const glm::vec3 reach(data.size.x * data.scale, 2.0f, data.size.z * data.scale);
        root.AddComponent<Engine::Collider>(Engine::ColliderShape::Box(reach, {0.0f, 1.0f, 0.0f}), true);
        root.AddComponent<DetonatorTrigger>().SetVisuals(&visuals);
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
    AddEncounterLooks(root, monster, body, e);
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
    case MonsterOutcome::Tap:
        root.AddComponent<TapMonsterVictoryLogic>();
        break;
    case MonsterOutcome::Boss:
        root.AddComponent<WaitTime>();
        root.AddComponent<BossMonsterVictoryLogic>();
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
