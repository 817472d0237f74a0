#include "app/RiderRecipe.h"

#include "combat/Bullet.h"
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
#include "combat/IdleState.h"
#include "combat/LevelBossState.h"
#include "combat/MeleeAttackBehaviourState.h"
#include "combat/MovementState.h"
#include "combat/PickableMagnet.h"
#include "combat/Switchable.h"
#include "combat/TapState.h"
#include "combat/VictoryState.h"
#include "combat/Weapon.h"
#include "flow/States.h"
#include "flow/WaitTime.h"
#include "level/assets/ModelBuilder.h"
#include "level/assets/ModelFallbacks.h"
#include "level/assets/RiderTemplateBuilder.h"
#include "movement/CameraShake.h"
#include "movement/Followable.h"
#include "movement/Mover.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/spline/PathWalker.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Morvane {

namespace {

// The rider's bullets: the default kind, or the special kind that special-bullet pickups give.
template <typename Kind>
std::shared_ptr<const Engine::Template> MakeBullet(std::string name, int damage, float speed) {
    return std::make_shared<const Engine::Template>(
        std::move(name), [damage, speed](Engine::SceneObject& root) {
            root.AddComponent<WaitTime>();
            root.AddComponent<Engine::Collider>(Engine::ColliderShape::Sphere(0.3f), true);
            auto& bullet = root.AddComponent<Kind>();
            bullet.SetSpeed(speed);
            bullet.SetDamage(damage);
        });
}

// The rider's animation: a resting loop, and the duel's swing, entered from any pose when the
// fighter asks for its boss attack. The swing lands the blow half-way through and returns to the
// resting loop when it ends.
std::shared_ptr<const Engine::AnimatorController> RiderAnimation() {
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        Engine::AnimatorControllerDesc desc;
        desc.name = "Rider";
        desc.parameters = {
            {std::string(CharacterAnimator::TRIGGER), Engine::AnimatorParameterKind::Integer, 0},
            {std::string(CharacterAnimator::SHOOTING), Engine::AnimatorParameterKind::Bool, 0},
            {std::string(CharacterAnimator::JUMP), Engine::AnimatorParameterKind::Trigger, 0}};
        Engine::AnimatorStateDesc idle;
        idle.name = "Idle";
        idle.loop = true;
        Engine::AnimatorStateDesc swing;
        swing.name = "Attack";
        swing.length = 0.6f;
        swing.behaviours.push_back([] { return std::make_unique<MeleeAttackBehaviourState>(); });
        swing.transitions.push_back({"Idle", {}, true, 1.0f, false});
        desc.states = {idle, swing};
        desc.defaultState = "Idle";
        desc.anyStateTransitions.push_back(
            {"Attack",
             {{std::string(CharacterAnimator::TRIGGER), Engine::AnimatorConditionMode::Equals,
               CharacterAnimator::BOSS_ATTACK}},
             false,
             1.0f,
             false});
        return Engine::AnimatorController::Build(std::move(desc));
    }();
    return controller;
}

struct Bullets {
    std::shared_ptr<const Engine::Template> normal;
    std::shared_ptr<const Engine::Template> special;
};

void Build(Engine::SceneObject& root, const RiderRecipe::Stats& stats, const Bullets& bullets,
           const RiderLook& look) {
    Engine::Scene& scene = root.GetScene();
    root.AddComponent<Switchable>();
    auto& character = root.AddComponent<Character>();
    auto& walker = root.AddComponent<Engine::PathWalker>();
    auto& animator = root.AddComponent<Engine::Animator>(RiderAnimation());
    auto& mover = root.AddComponent<Mover>();
    mover.SetWalker(&walker);
    mover.SetAnimator(&animator);
    mover.SetForwardSpeed(stats.forwardSpeed);
    Engine::SceneObject& pivot = scene.CreateObject("Pivot", &root);
    Engine::SceneObject& lookAt = scene.CreateObject("RotateLookAt", &root);
    lookAt.SetLocalPosition({0, 1, 0});
    mover.SetRotateAround(&pivot);
    mover.SetRotateLookAt(&lookAt);

    RiderTemplateBuilder::AddCameraViews(root, mover);

    root.AddComponent<CharacterAnimator>().SetAnimator(&animator);
    root.AddComponent<WaitTime>();
    auto& health = root.AddComponent<Health>();
    health.SetDefaultHealth(stats.health);
    auto& damageable = root.AddComponent<Damageable>();
    health.SetDamageable(&damageable);
    // A hit pulses the phone and shakes the camera a little.
    root.AddComponent<DamagedShakeResponse>().SetPreset(std::make_shared<ShakePreset>());
    root.AddComponent<Death>();
    auto& ammunition = root.AddComponent<DefaultAmmunition>();
    ammunition.SetDefault(bullets.normal.get());
    ammunition.SetPriority({bullets.special.get()});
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
    magnet.AddComponent<Engine::Collider>(Engine::ColliderShape::Sphere(stats.magnetRadius), true);
    magnet.AddComponent<PickableMagnet>();

    // The built-in horse with its rider, built as an asset rider's model is.
    Engine::SceneObject& body = RiderTemplateBuilder::AddBody(root, look, 1.0f);
    Engine::SceneObject& barrel = scene.CreateObject("Barrel", &root);
    barrel.SetLocalPosition({0, 1, 0.5f});
    Engine::SceneObject& target = scene.CreateObject("Target", &root);
    target.SetLocalPosition({0, 1, 0});
    character.SetTarget(&target);
    Weapon weapon;
    weapon.SetGroups({FireGroup(true, 0.0f)});
    weapon.SetFireRate(stats.fireRate);
    weapon.SetReloadDuration({0.5f, 0.5f});
    auto& equipment = root.AddComponent<Equipment>();
    equipment.SetBarrel(&barrel);
    equipment.SetWeapon(weapon);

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
    auto& victory = scene.CreateObject("Victory", &root).AddComponent<VictoryState>();
    states.SetStates({&idle, &movement, &fighting, &dying, &tap, &boss, &victory});
}

} // namespace

std::shared_ptr<const Engine::Template> RiderRecipe::Make(const Stats& stats) {
    Bullets bullets{
        MakeBullet<DefaultBullet>(stats.name + "Bullet", stats.bulletDamage, stats.bulletSpeed),
        MakeBullet<SuperBullet>(stats.name + "SpecialBullet", stats.specialBulletDamage, stats.bulletSpeed)};
    // Every copy of the rider shares the look's materials.
    const ModelPalette palette = ModelPalette::From({0.95f, 0.45f, 0.2f, 1.0f});
    RiderLook look{ModelLook::Make(ModelFallbacks::Mount(), palette, stats.name),
                   ModelLook::Make(ModelFallbacks::Figure(), palette, stats.name + " rider")};
    return std::make_shared<const Engine::Template>(
        stats.name, [stats, bullets, look = std::move(look)](Engine::SceneObject& root) {
            Build(root, stats, bullets, look);
        });
}

std::shared_ptr<const Engine::Template> RiderRecipe::Special() {
    Stats stats;
    stats.name = "SpecialRide";
    stats.health = 150;
    stats.fireRate = 0.15f;
    stats.bulletDamage = 20;
    return Make(stats);
}

} // namespace Morvane
