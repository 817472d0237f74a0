/*
 * Builds a running scene around one complete fighter. Start() creates the surroundings, starts the
 * scene and only then takes the first rider out of its pool, after which Steps() and Seconds()
 * move time on. Place() brings in further fighters through the roster, each at the position of the
 * one before. The pointers kept here and in Rider only refer to components of the scene's objects.
 */
#pragma once
// A rider as its template builds it, on a straight path, with the parts of the scene the editor
// wires around it: the phase sequence (ride, build, defeat, victory), the level builder whose end
// resets the rider, the game camera with its shake lens, the centre-line player follower and the
// roster.
#include "combat/Bullet.h"
#include "combat/Character.h"
#include "combat/CharacterAnimator.h"
#include "combat/Characters.h"
#include "combat/Damageable.h"
#include "combat/Death.h"
#include "combat/DefaultAmmunition.h"
#include "combat/DefeatPhase.h"
#include "combat/DyingState.h"
#include "combat/Equipment.h"
#include "combat/FightingState.h"
#include "combat/Health.h"
#include "combat/IdleState.h"
#include "combat/LevelBossState.h"
#include "combat/MovementState.h"
#include "combat/Switchable.h"
#include "combat/TapState.h"
#include "combat/VictoryPhase.h"
#include "combat/VictoryState.h"
#include "flow/LevelSequence.h"
#include "flow/MainPhase.h"
#include "flow/ObjectPools.h"
#include "flow/States.h"
#include "flow/TouchInput.h"
#include "flow/WaitTime.h"
#include "level/LevelBuilderPhase.h"
#include "movement/CameraShake.h"
#include "movement/CameraShaker.h"
#include "movement/DefaultCamera.h"
#include "movement/Followable.h"
#include "movement/FollowableManager.h"
#include "movement/Mover.h"
#include "movement/PlayerFollower.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/settings/MemorySettings.h"
#include "platform/spline/PathSpline.h"
#include "platform/spline/PathWalker.h"

#include <gtest/gtest.h>
#include <typeinfo>

namespace RiderTesting {

using namespace Morvane;

// Seconds() counts 60 steps to the second, so the two have to change together.
constexpr float kStep = 1.0f / 60.0f;

// An effect that starts only when told to, so a test that finds it playing knows that some code
// played it.
inline Engine::ParticleSystemDesc QuietEffect() {
    Engine::ParticleSystemDesc desc;
    desc.playOnAwake = false;
    return desc;
}

// The parts of one rider its tests look at.
struct Rider {
    // Of() fills these fields by position, so their order must match its list. The two particle
    // systems at the end share a type, and swapping them would still compile.
    Switchable* switchable = nullptr;
    Character* character = nullptr;
    Health* health = nullptr;
    Death* death = nullptr;
    Damageable* damageable = nullptr;
    DefaultAmmunition* ammunition = nullptr;
    Mover* mover = nullptr;
    Engine::Animator* animator = nullptr;
    Engine::ParticleSystem* swapParticles = nullptr;
    Engine::ParticleSystem* dying = nullptr;

    // Collects the parts of a fighter made by BuildRider. It looks up the children "SwapParticles"
    // and "Dying" by name and uses the results unchecked, so both names must stay the same as in
    // BuildRider.
    static Rider Of(Switchable& s) {
        Engine::SceneObject& o = s.Object();
        return {&s,
                o.GetComponent<Character>(),
                o.GetComponent<Health>(),
                o.GetComponent<Death>(),
                o.GetComponent<Damageable>(),
                o.GetComponent<DefaultAmmunition>(),
                o.GetComponent<Mover>(),
                o.GetComponent<Engine::Animator>(),
                o.Find("SwapParticles")->GetComponent<Engine::ParticleSystem>(),
                o.Find("Dying")->GetComponent<Engine::ParticleSystem>()};
    }
    // Compares the exact dynamic type, so a state derived from T does not count as T. With no
    // current state the answer is false.
    template <typename T> bool In() const {
        const State* current = character->GetStates()->Current();
        return current && typeid(*current) == typeid(T);
    }
    // The pose is read back from the animator's integer parameter, the value that reaches the
    // animation, not from the state machine.
    int Pose() const { return animator->GetInteger(CharacterAnimator::TRIGGER); }
};

class RiderScene : public ::testing::Test {
protected:
    Engine::Scene scene;
    Engine::MemorySettings settings;
    Engine::Template defaultBullet{"Default bullet", [](Engine::SceneObject& root) {
                                       root.AddComponent<WaitTime>();
                                       root.AddComponent<DefaultBullet>();
                                   }};
    Engine::Template superBullet{"Super bullet", [](Engine::SceneObject& root) {
                                     root.AddComponent<WaitTime>();
                                     root.AddComponent<SuperBullet>();
                                 }};
    // Two fighter templates that differ in their default hit points.
    Engine::Template riderTemplate{"Rider", [this](Engine::SceneObject& root) { BuildRider(root, 30); }};
    // The builder captures the fixture because BuildRider uses its bullet templates.
    Engine::Template bigTemplate{"Big rider", [this](Engine::SceneObject& root) { BuildRider(root, 60); }};

    Engine::PathSpline* path = nullptr;
    DefaultCamera* camera = nullptr;
    CameraShake* lens = nullptr;
    LevelSequence* sequence = nullptr;
    MainPhase* mainPhase = nullptr;
    LevelBuilderPhase* builder = nullptr;
    PlayerFollower* follower = nullptr;
    Characters* roster = nullptr;
    Rider rider;

    RiderScene() { scene.SetSettings(&settings); }

    // Puts a fighter together on an empty root, with hitPoints as its default health. Children are
    // created in the root's own scene, so the builder does not depend on the fixture's scene
    // member. The components are wired to each other here by hand, as nothing else in the fixture
    // does it.
    void BuildRider(Engine::SceneObject& root, int hitPoints) {
        Engine::Scene& s = root.GetScene();
        root.AddComponent<Switchable>().SetParticles(
            &s.CreateObject("SwapParticles", &root).AddComponent<Engine::ParticleSystem>(QuietEffect()));
        root.AddComponent<Character>();
        auto& walker = root.AddComponent<Engine::PathWalker>();
        // No smoothing time, so the heading does not lag behind the path over several steps.
        walker.SetRotationSmoothTime(0.0f);
        auto& animator = root.AddComponent<Engine::Animator>();
        auto& mover = root.AddComponent<Mover>();
        mover.SetWalker(&walker);
        mover.SetAnimator(&animator);
        root.AddComponent<Followable>().SetMover(&mover);
        root.AddComponent<CharacterAnimator>();
        root.AddComponent<WaitTime>();
        auto& health = root.AddComponent<Health>();
        health.SetDefaultHealth(hitPoints);
        auto& damageable = root.AddComponent<Damageable>();
        health.SetDamageable(&damageable);
        root.AddComponent<Death>();
        auto& ammunition = root.AddComponent<DefaultAmmunition>();
        // Both bullet templates belong to the fixture and are shared by all fighters built here,
        // so they must outlive every use of them.
        ammunition.SetDefault(&defaultBullet);
        ammunition.SetPriority({&superBullet});
        root.AddComponent<Equipment>();

        auto& states = root.AddComponent<States>();
        auto& idle = root.AddComponent<IdleState>();
        auto& movement = root.AddComponent<MovementState>();
        auto& fighting = root.AddComponent<FightingState>();
        auto& dying = root.AddComponent<DyingState>();
        // Rider::Of finds this effect by its name.
        dying.SetDying(&s.CreateObject("Dying", &root).AddComponent<Engine::ParticleSystem>(QuietEffect()));
        auto& tap = root.AddComponent<TapState>();
        auto& boss = root.AddComponent<LevelBossState>();
        // Sits on a child object, unlike the six other states on the root, and still joins the
        // same state list below.
        auto& victory = s.CreateObject("Victory", &root).AddComponent<VictoryState>();
        states.SetStates({&idle, &movement, &fighting, &dying, &tap, &boss, &victory});
    }

    // Creates everything but the rider. It has to run before Place(), which uses the roster, the
    // camera and the path made here.
    void Build() {
        Engine::SceneObject& pathObject = scene.CreateObject("Path");
        path = &pathObject.AddComponent<Engine::PathSpline>();
        // Three points on one line, 100 units along z, so a rider's progress can be read straight
        // from its z position.
        const glm::vec3 points[] = {{0, 0, 0}, {0, 0, 50}, {0, 0, 100}};
        path->SetPoints(points);
        scene.CreateObject("TouchInput").AddComponent<TouchInput>();

        Engine::SceneObject& rig = scene.CreateObject("GameCamera");
        camera = &rig.AddComponent<DefaultCamera>();
        // The camera and its shake sit on a child of the rig that carries DefaultCamera, so
        // following and shaking act on separate objects.
        Engine::SceneObject& lensObject = scene.CreateObject("Lens", &rig);
        camera->SetCamera(&lensObject.AddComponent<Engine::Camera>());
        lens = &lensObject.AddComponent<CameraShake>();
        scene.CreateObject("Shaker").AddComponent<CameraShaker>().SetShaker(lens);

        Engine::SceneObject& phases = scene.CreateObject("Phases");
        mainPhase = &phases.AddComponent<MainPhase>();
        builder = &phases.AddComponent<LevelBuilderPhase>();
        auto& defeat = phases.AddComponent<DefeatPhase>();
        auto& victory = phases.AddComponent<VictoryPhase>();
        sequence = &phases.AddComponent<LevelSequence>();
        sequence->SetPhases({Engine::Ref<Phase>(mainPhase), Engine::Ref<Phase>(builder),
                             Engine::Ref<Phase>(&defeat), Engine::Ref<Phase>(&victory)});

        Engine::SceneObject& followerObject = scene.CreateObject("PlayerFollower");
        // The Followable given to it has no mover set, unlike the one on a rider.
        follower = &followerObject.AddComponent<PlayerFollower>();
        follower->SetFollowable(&followerObject.AddComponent<Followable>());
        scene.CreateObject("Followables").AddComponent<FollowableManager>().PlayerFollowable = follower;

        roster = &scene.CreateObject("Characters").AddComponent<Characters>();
        roster->SetCamera(camera);
    }

    // A fighter from its pool placed as the level builder places one: set, then given the path.
    Rider Place(const Engine::Template& fighter, bool move = false) {
        // Taken from the pool of this template, so the copy may be one that was used and returned
        // before.
        Switchable* copy = ObjectPools::Of(scene).Take<Switchable>(fighter);
        // Read before Set, because both the position handed over and the choice to call Initialize
        // depend on who was in the roster until now.
        const Switchable* current = roster->Current();
        roster->Set(*copy, current ? current->Object().Position() : glm::vec3(0.0f), move, true);
        // Only the first fighter is given the path here. One that follows another starts at that
        // fighter's position and gets no Initialize call from this method.
        if (!current) copy->Initialize(path, -2.0f, 2.0f);
        return Rider::Of(*copy);
    }

    // The order matters: the rider is placed into a scene that already runs, with its roster and
    // path in place. Call it once at the start of a test.
    void Start() {
        Build();
        scene.Start();
        rider = Place(riderTemplate);
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(kStep);
    }
    // Adding 0.5 before the cast rounds to the nearest step. For 0.33 seconds that is 19.8 + 0.5 =
    // 20.3, so 20 steps, where a bare cast would give 19.
    void Seconds(float seconds) { Steps(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Compares with the sequence's own instance of T, so it tells which phase object is current.
    template <typename T> bool PhaseIs() const { return sequence->Current() == sequence->GetState<T>(); }
};

} // namespace RiderTesting
