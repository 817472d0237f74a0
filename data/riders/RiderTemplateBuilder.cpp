/*
 * Makes the template from which riders are created. Make settles the look once and stores it with
 * the rider data and weapon in a function; that function runs Build on a root object each time the
 * template is used. Build adds the components and child objects in sequence and wires them by
 * pointer, so whatever is handed to a setter has to be created earlier. The public helpers supply
 * the pickup effects, the body and the camera views.
 */
#include "data/riders/RiderTemplateBuilder.h"

#include "data/models/AssetVisuals.h"

#include "combat/Character.h"
#include "combat/CharacterAnimator.h"
#include "combat/Damageable.h"
#include "combat/DamagedShakeResponse.h"
#include "combat/Death.h"
#include "combat/DefaultAmmunition.h"
#include "combat/DyingState.h"
#include "combat/Effects.h"
#include "combat/Equipment.h"
#include "combat/FightingState.h"
#include "combat/Health.h"
#include "combat/HitSparks.h"
#include "combat/IdleState.h"
#include "combat/LevelBossState.h"
#include "combat/MovementState.h"
#include "combat/PickableMagnet.h"
#include "combat/Switchable.h"
#include "combat/TapState.h"
#include "combat/VictoryState.h"
#include "data/AnimationControllers.h"
#include "data/models/ModelBuilder.h"
#include "data/models/ModelLoader.h"
#include "flow/States.h"
#include "flow/WaitTime.h"
#include "movement/CameraFollowPoint.h"
#include "movement/CameraShake.h"
#include "movement/Followable.h"
#include "movement/Mover.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/spline/PathWalker.h"

#include <string>

namespace Morvane {

namespace {

// Height of the body's centre above the root at scale 1; AddBody multiplies it by the rider's
// scale.
constexpr float kRiderBodyHeight = 0.75f;

// Assembles one rider on `root`. The file's scale reaches only the body: the collider, magnet,
// barrel, target and camera views keep the same sizes and places for a rider of any scale.
void Build(Engine::SceneObject& root, const RiderData& data, const WeaponAsset& weapon,
           const RiderLook& look) {
    Engine::Scene& scene = root.GetScene();
    root.AddComponent<Switchable>();
    auto& character = root.AddComponent<Character>();
    character.IsRidingMonster = data.ridingMonster;
    auto& walker = root.AddComponent<Engine::PathWalker>();
    auto& animator = root.AddComponent<Engine::Animator>(AnimationControllers::Rider());
    auto& mover = root.AddComponent<Mover>();
    mover.SetWalker(&walker);
    mover.SetAnimator(&animator);
    mover.SetForwardSpeed(data.forwardSpeed);
    // The mover keeps its own steering gains unless the file gave others.
    if (data.sideSpeedTouch) mover.SetSideSpeedTouch(*data.sideSpeedTouch);
    if (data.sideSpeedMouse) mover.SetSideSpeedMouse(*data.sideSpeedMouse);
    Engine::SceneObject& pivot = scene.CreateObject("Pivot", &root);
    Engine::SceneObject& lookAt = scene.CreateObject("RotateLookAt", &root);
    lookAt.SetLocalPosition({0, 1, 0});
    mover.SetRotateAround(&pivot);
    mover.SetRotateLookAt(&lookAt);

    RiderTemplateBuilder::AddCameraViews(root, mover);

    // Shares the animator given to the mover above, so both drive the same one.
    root.AddComponent<CharacterAnimator>().SetAnimator(&animator);
    root.AddComponent<WaitTime>();
    auto& health = root.AddComponent<Health>();
    health.SetDefaultHealth(data.health);
    root.AddComponent<Death>();
    auto& damageable = root.AddComponent<Damageable>();
    // Sparks fly where a hit lands.
    HitSparks::Of(root.GetScene()).Attach(damageable);
    health.SetDamageable(&damageable);
    // A hit pulses the phone and shakes the camera a little.
    root.AddComponent<DamagedShakeResponse>().SetPreset(std::make_shared<ShakePreset>());
    auto& ammunition = root.AddComponent<DefaultAmmunition>();
    // Both bullets are passed as raw pointers; the weapon asset owns them, and the template's
    // function keeps that asset alive.
    ammunition.SetDefault(weapon.bullet.get());
    ammunition.SetPriority({weapon.specialBullet.get()});
    // The body the encounter detectors, the pickables and the monsters' bullets see.
    root.AddComponent<Engine::Collider>(Engine::ColliderShape::Sphere(0.6f, {0, 1, 0}));

    Engine::SceneObject& fx = scene.CreateObject("Effects", &root);
    auto& effects = fx.AddComponent<Effects>();
    effects.SetGem(&RiderTemplateBuilder::AddPickupEffect(fx, "GemEffect", {0.35f, 0.65f, 1.0f, 1.0f}));
    effects.SetAmmo(&RiderTemplateBuilder::AddPickupEffect(fx, "AmmoEffect", {1.0f, 0.6f, 0.2f, 1.0f}));
    effects.SetKey(&RiderTemplateBuilder::AddPickupEffect(fx, "KeyEffect", {1.0f, 0.85f, 0.25f, 1.0f}));
    effects.SetHealth(&RiderTemplateBuilder::AddPickupEffect(fx, "HealthEffect", {0.4f, 1.0f, 0.45f, 1.0f}));
    // Pulls the pickables around the rider once the ride begins.
    Engine::SceneObject& magnet = scene.CreateObject("Magnet", &root);
    // A trigger on a child of its own, which keeps the wide pull radius apart from the solid 0.6
    // body sphere on the root.
    magnet.AddComponent<Engine::Collider>(Engine::ColliderShape::Sphere(data.magnetRadius), true);
    magnet.AddComponent<PickableMagnet>();

    // Made before the states, because FightingState is given this body to turn.
    Engine::SceneObject& body = RiderTemplateBuilder::AddBody(root, look, data.scale);
    Engine::SceneObject& barrel = scene.CreateObject("Barrel", &root);
    barrel.SetLocalPosition({0, 1, 0.5f});
    Engine::SceneObject& target = scene.CreateObject("Target", &root);
    target.SetLocalPosition({0, 1, 0});
    character.SetTarget(&target);
    auto& equipment = root.AddComponent<Equipment>();
    equipment.SetBarrel(&barrel);
    equipment.SetWeapon(weapon.weapon);

    auto& states = root.AddComponent<States>();
    auto& idle = root.AddComponent<IdleState>();
    auto& movement = root.AddComponent<MovementState>();
    auto& fighting = root.AddComponent<FightingState>();
    fighting.SetBody(&body);
    // The models face +Z already: aiming turns the body straight at the monster, no more.
    fighting.SetRotationOne(0.0f, {0, 1, 0});
    fighting.SetRotationTwo(0.0f, {0, 1, 0});
    fighting.SetBarrel(&barrel);
    auto& dying = root.AddComponent<DyingState>();
    auto& tap = root.AddComponent<TapState>();
    auto& boss = root.AddComponent<LevelBossState>();
    // Unlike the other six states, this one sits on a child object, so it reaches the state list
    // only through the pointer passed below.
    auto& victory = scene.CreateObject("Victory", &root).AddComponent<VictoryState>();
    states.SetStates({&idle, &movement, &fighting, &dying, &tap, &boss, &victory});
}
} // namespace

// Builds an effect that stays quiet until something plays it: it neither starts on its own nor
// loops, and with a zero rate the burst is its only source of particles. The longest lifetime
// equals the duration, 0.5, so particles born at the start are gone when the effect ends.
Engine::ParticleSystem& RiderTemplateBuilder::AddPickupEffect(Engine::SceneObject& parent, const char* name,
                                                              const glm::vec4& colour) {
    Engine::ParticleSystemDesc desc;
    desc.playOnAwake = false;
    desc.looping = false;
    desc.duration = 0.5f;
    desc.startLifetimeMin = 0.3f;
    desc.startLifetimeMax = 0.5f;
    desc.startSpeedMin = 1.5f;
    desc.startSpeedMax = 3.0f;
    desc.startSizeMin = 0.06f;
    desc.startSizeMax = 0.12f;
    desc.startColor = colour;
    desc.gravityModifier = 0.5f;
    desc.rateOverTime = 0.0f;
    desc.bursts = {Engine::ParticleBurst{0.0f, 12, 1, 0.01f}};
    desc.shapeAngle = 60.0f;
    desc.shapeRadius = 0.3f;
    desc.maxParticles = 16;
    return parent.GetScene().CreateObject(name, &parent).AddComponent<Engine::ParticleSystem>(desc);
}

// The function holds its own copy of `data` and a share of the weapon, so the caller may drop
// both. `weapon` must not be null, as it is dereferenced on each build. The look is made once
// here, and riders from the same template share it.
std::shared_ptr<const Engine::Template> RiderTemplateBuilder::Make(const RiderData& data,
                                                                   std::shared_ptr<const WeaponAsset> weapon,
                                                                   const ModelData* mount,
                                                                   const ModelData* figure) {
    RiderLook look = Look(data, mount, figure);
    return std::make_shared<const Engine::Template>(
        data.name, [data, weapon = std::move(weapon), look = std::move(look)](Engine::SceneObject& root) {
            Build(root, data, *weapon, look);
        });
}

// Picks the mount in three steps: the model passed in, else the built-in solid that `data.model`
// names, else the capsule. The capsule lookup is the last resort and its result is used unchecked,
// so that solid has to stay among the built-ins.
RiderLook RiderTemplateBuilder::Look(const RiderData& data, const ModelData* mount, const ModelData* figure) {
    if (!mount) mount = ModelLoader::BuiltIn(data.model);
    if (!mount) mount = ModelLoader::BuiltIn("capsule");
    const ModelPalette palette = ModelPalette::From(data.color, data.accent);
    RiderLook look;
    look.mount = ModelLook::Make(*mount, palette, data.name);
    // A figure needs a model, a rider marked as riding and a mount with a seat; if one is lacking,
    // `look.figure` stays empty and AddBody adds no "Rider" child. It shares the mount's palette.
    if (figure && data.ridingMonster && mount->seat)
        look.figure = ModelLook::Make(*figure, palette, data.name + " rider");
    return look;
}

// Returns the "Body" object that carries everything visible, so turning or scaling it moves mount
// and figure together. A look without a mount gives an empty body, still valid to pass on.
Engine::SceneObject& RiderTemplateBuilder::AddBody(Engine::SceneObject& root, const RiderLook& look,
                                                   float scale) {
    Engine::Scene& scene = root.GetScene();
    Engine::SceneObject& body = scene.CreateObject("Body", &root);
    body.SetLocalPosition({0, kRiderBodyHeight * scale, 0});
    body.SetLocalScale(glm::vec3(scale));
    if (!look.mount) return body;
    const ModelData& mount = look.mount->Model();
    // A built-in solid is drawn around the body's centre, so it needs no ground offset and gets no
    // figure.
    if (mount.builtIn) {
        look.mount->Build(body);
        AssetVisuals::AddHitFlash(body);
        return body;
    }
    // The model's space has its ground at the root's, below the body's centre.
    Engine::SceneObject& model = scene.CreateObject("Model", &body);
    // Not multiplied by `scale`, since the body's own scale already applies to its children. At
    // scale 2 the body sits at 1.5 and this offset counts as -1.5, which puts the model's ground
    // at the root's height, 0.
    model.SetLocalPosition({0, -kRiderBodyHeight, 0});
    look.mount->Build(model);
    if (look.figure && mount.seat) {
        Engine::SceneObject& seat = scene.CreateObject("Rider", &model);
        // The seat is given in the model's space and scales with it: at scale 2 a seat at height
        // 1.2 ends up 2.4 above the root.
        seat.SetLocalPosition(*mount.seat);
        look.figure->Build(seat);
    }
    // Added after the mount and the figure are built, so that the parts of both are there for the
    // flash to find.
    AssetVisuals::AddHitFlash(body);
    return body;
}

// Gives the Followable one view for each camera situation. The offsets are fixed and ignore the
// rider's scale, so a much larger mount fills more of the picture.
void RiderTemplateBuilder::AddCameraViews(Engine::SceneObject& root, Mover& mover) {
    auto& followable = root.AddComponent<Followable>();
    followable.SetMover(&mover);
    followable.SetMain(&CameraFollowPoint::AddView(root, "MainView", {0, 3, -6}, {0, 1, 4}, 60));
    followable.SetBattle(&CameraFollowPoint::AddView(root, "BattleView", {3, 4, -8}, {0, 1, 6}, 62));
    followable.SetEndBoss(&CameraFollowPoint::AddView(root, "EndBossView", {0, 5, 6}, {0, 1, 12}, 64));
    followable.SetStart(&CameraFollowPoint::AddView(root, "StartView", {5, 2, 5}, {0, 1, 0}, 58));
    followable.SetTap(&CameraFollowPoint::AddView(root, "TapView", {0, 9, 0}, {0, 0, 3}, 66));
    followable.SetEnemyTap(&CameraFollowPoint::AddView(root, "EnemyTapView", {-5, 2, 1}, {0, 1, 1}, 60));
    followable.SetShop(&CameraFollowPoint::AddView(root, "ShopView", {0, 1, 3}, {0, 1, 0}, 50));
}

} // namespace Morvane
