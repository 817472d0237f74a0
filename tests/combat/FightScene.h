/*
 * Builds a playable fight, steps it at a fixed rate and records what happens. `Start` wires the
 * scene, takes the first rider from the pool and hands it to the roster; `RideToEncounter` then
 * moves it until the detector begins the encounter, and `FightUntilMonsterDies` keeps stepping
 * from there. Callbacks registered on the way fill shared counters and lists. Shots are stored as
 * frames relative to `beganAt`, so tests can compare timing without knowing how long the ride
 * took. `Start` has to come first, because the ride and fight helpers dereference the pointers set
 * up there.
 */
#pragma once
// A course with one monster encounter, wired the way the editor wires a level: a straight path,
// the touch input, the game camera, the phase sequence with the main, victory and defeat phases,
// the roster, riders made from a pooled template carrying every fighter component, and an encounter
// whose monster shoots back. Bullets are real pooled bullets flying through the physics world.
#include "combat/BossMonsterVictoryLogic.h"
#include "combat/Bullet.h"
#include "combat/Character.h"
#include "combat/CharacterAnimator.h"
#include "combat/Characters.h"
#include "combat/Damageable.h"
#include "combat/Death.h"
#include "combat/DefaultAmmunition.h"
#include "combat/DefaultMonster.h"
#include "combat/DefeatPhase.h"
#include "combat/DyingState.h"
#include "combat/EncounterDetector.h"
#include "combat/Equipment.h"
#include "combat/FightingState.h"
#include "combat/Health.h"
#include "combat/IdleState.h"
#include "combat/LevelBossState.h"
#include "combat/MonsterEncounter.h"
#include "combat/MonsterVictoryLogic.h"
#include "combat/MovementState.h"
#include "combat/PrefabAmmunition.h"
#include "combat/Switchable.h"
#include "combat/TakeControlMonsterVictoryLogic.h"
#include "combat/TapState.h"
#include "combat/VictoryPhase.h"
#include "combat/VictoryState.h"
#include "combat/Weapon.h"
#include "flow/ITextLabel.h"
#include "flow/LevelSequence.h"
#include "flow/MainPhase.h"
#include "flow/ObjectPools.h"
#include "flow/States.h"
#include "flow/TouchInput.h"
#include "flow/WaitTime.h"
#include "meta/CollectionFixture.h"
#include "meta/OnDeathUnlockableResponse.h"
#include "movement/DefaultCamera.h"
#include "movement/Followable.h"
#include "movement/Mover.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/settings/MemorySettings.h"
#include "platform/spline/PathSpline.h"
#include "platform/spline/PathWalker.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace CombatTesting {

using namespace Morvane;

// Tests count in steps of this length: 0.5 s is 30 steps, and the 600-step limits below stand for
// 10 s.
constexpr float kStep = 1.0f / 60.0f;

// Marks every shot of a pooled bullet: a copy taken from its pool is enabled again. The enable at
// the copy's creation (before the pool first hides it) is not a shot.
class ShotRecorder : public Engine::Component {
public:
    std::function<void()> onShot;
    void OnEnabled() override {
        // `_pooled` stays true after the first disable, so each later reuse of the bullet counts.
        // Calling an empty `std::function` throws, and bullets made without a callback leave
        // `onShot` empty, hence the check.
        if (_pooled && onShot) onShot();
    }
    void OnDisabled() override { _pooled = true; }

private:
    bool _pooled = false;
};

class TestLabel : public Engine::Component, public ITextLabel {
public:
    void SetText(std::string_view t) override { text = t; }
    glm::vec4 Color() const override { return color; }
    void SetColor(const glm::vec4& c) override { color = c; }
    std::string text;
    glm::vec4 color{1.0f};
};

// The lambda captures its values by copy because the template runs it whenever a bullet is built,
// after this call has returned.
inline Engine::Template MakeBullet(const char* name, int damage, std::function<void()> onShot = {}) {
    return Engine::Template(name, [damage, onShot](Engine::SceneObject& root) {
        root.AddComponent<WaitTime>();
        root.AddComponent<ShotRecorder>().onShot = onShot;
        root.AddComponent<Engine::Collider>(Engine::ColliderShape::Sphere(0.3f), true);
        auto& bullet = root.AddComponent<DefaultBullet>();
        bullet.SetSpeed(60.0f);
        bullet.SetDamage(damage);
    });
}

// One lane aimed at the target, a shot every half second.
inline Weapon AimedWeapon() {
    Weapon weapon;
    weapon.SetGroups({FireGroup(true, 0.0f)});
    weapon.SetFireRate(0.5f);
    weapon.SetReloadDuration({0.5f, 0.5f});
    return weapon;
}

// `TakeControl` and `Capture` build the same logic component and differ in the flag given to its
// `SetDefault`; the other kinds each have a component of their own.
enum class VictoryKind { Default, Tap, TakeControl, Capture, Boss };

struct EncounterOptions {
    bool unlocked = true;
    bool cpi = false;
    CameraState camera = CameraState::Battle;
    VictoryKind victory = VictoryKind::Default;
    // Read for `TakeControl` and `Capture` only.
    float notDefaultWait = 2.3f;
};

class FightScene : public ::testing::Test {
protected:
    Engine::Scene scene;
    Engine::MemorySettings settings;
    // Components are handed the addresses of these templates, so the templates are members and
    // stay in place while the scene runs.
    Engine::Template riderBullet = MakeBullet("Rider bullet", 10);
    // Monster shots are noted by the pooled bullet itself. The callback reads `frame` and
    // `beganAt` when a shot happens, so both may be declared further down.
    Engine::Template monsterBullet =
        MakeBullet("Monster bullet", 5, [this] { monsterShots.push_back(frame - beganAt); });
    Engine::Template captureBullet = MakeBullet("Capture bullet", 0);
    Engine::Template riderTemplate{"Rider", [this](Engine::SceneObject& root) { BuildRider(root); }};
    // Built by the same function as a rider, so a fighter switched to has the same states and
    // weapon and fires `riderBullet` too.
    Engine::Template rideableTemplate{"Rideable monster",
                                      [this](Engine::SceneObject& root) { BuildRider(root); }};

    Engine::PathSpline* path = nullptr;
    DefaultCamera* camera = nullptr;
    LevelSequence* sequence = nullptr;
    MainPhase* mainPhase = nullptr;
    Characters* roster = nullptr;

    MonsterEncounter* encounter = nullptr;
    DefaultMonster* monster = nullptr;
    PrefabAmmunition* monsterAmmunition = nullptr;
    Health* monsterHealth = nullptr;
    Engine::SceneObject* visuals = nullptr;
    Engine::SceneObject* capturePoint = nullptr;
    TestLabel* label = nullptr;
    OnDeathUnlockableResponse* response = nullptr;

    // The fighter that `Fighter`, `Fighting` and `In` look at. The fixture sets it only in
    // `Start`, so a test that follows a switch to another fighter has to assign it.
    Switchable* rider = nullptr;
    int frame = 0;
    // -1 means the encounter has not begun, and `RideToEncounter` loops on that. The handler runs
    // inside a step, before `frame` is raised, so a beginning in the very first step gives 0. With
    // `beganAt` at 119, a shot in the step where `frame` is 149 is stored as 30.
    int beganAt = -1;
    std::vector<int> riderShots;
    std::vector<int> monsterShots;
    std::vector<float> delays;
    int newMonster = 0;
    int victories = 0;
    int failures = 0;
    // The victory, failure and phase events are reached through their classes, not through an
    // object of this scene, so the handlers capturing `this` are held in subscriptions tied to the
    // fixture.
    Engine::ScopedSubscription<> victorySubscription;
    Engine::ScopedSubscription<> failedSubscription;
    // Every phase the sequence entered (a phase may hand over at once, so the current one says less).
    std::vector<const Phase*> phasesEntered;
    Engine::ScopedSubscription<Phase*> phaseSubscription;

    template <typename T> int Entered() const {
        // Phases are compared by address. The handler skips null, so a lookup that gives null
        // counts as 0.
        const Phase* phase = sequence->GetState<T>();
        return static_cast<int>(std::count(phasesEntered.begin(), phasesEntered.end(), phase));
    }

    // A new `MemorySettings` comes with each test's fixture, which keeps values stored by one test
    // out of the next.
    FightScene() { scene.SetSettings(&settings); }

    // A fighter as its template builds it: mover on the path, animation, weapon with special and
    // default bullets, hit points, the states, and a body collider the detector and bullets see.
    void BuildRider(Engine::SceneObject& root) {
        Engine::Scene& s = root.GetScene();
        root.AddComponent<Switchable>();
        root.AddComponent<Character>();
        auto& walker = root.AddComponent<Engine::PathWalker>();
        walker.SetRotationSmoothTime(0.0f);
        auto& animator = root.AddComponent<Engine::Animator>();
        auto& mover = root.AddComponent<Mover>();
        mover.SetWalker(&walker);
        mover.SetAnimator(&animator);
        root.AddComponent<Followable>().SetMover(&mover);
        root.AddComponent<CharacterAnimator>();
        root.AddComponent<WaitTime>();
        auto& health = root.AddComponent<Health>();
        auto& damageable = root.AddComponent<Damageable>();
        health.SetDamageable(&damageable);
        root.AddComponent<Death>();
        auto& ammunition = root.AddComponent<DefaultAmmunition>();
        ammunition.SetDefault(&riderBullet);
        root.AddComponent<Engine::Collider>(Engine::ColliderShape::Sphere(0.6f, {0, 1, 0}));

        Engine::SceneObject& body = s.CreateObject("Body", &root);
        Engine::SceneObject& barrel = s.CreateObject("Barrel", &root);
        // Barrel and target sit at height 1, as do those of the monster, so shots between the two
        // fly level. The target is also the centre of the body sphere above, so a bullet aimed at
        // it meets the collider.
        barrel.SetLocalPosition({0, 1, 0.5f});
        Engine::SceneObject& target = s.CreateObject("Target", &root);
        target.SetLocalPosition({0, 1, 0});
        root.GetComponent<Character>()->SetTarget(&target);
        auto& equipment = root.AddComponent<Equipment>();
        equipment.SetBarrel(&barrel);
        equipment.SetWeapon(AimedWeapon());

        auto& states = root.AddComponent<States>();
        auto& idle = root.AddComponent<IdleState>();
        auto& movement = root.AddComponent<MovementState>();
        auto& fighting = root.AddComponent<FightingState>();
        fighting.SetBody(&body);
        fighting.SetBarrel(&barrel);
        auto& dying = root.AddComponent<DyingState>();
        auto& tap = root.AddComponent<TapState>();
        auto& boss = root.AddComponent<LevelBossState>();
        // The only state on a child object; the explicit list below ties it to the six on the
        // root.
        auto& victory = s.CreateObject("Victory", &root).AddComponent<VictoryState>();
        states.SetStates({&idle, &movement, &fighting, &dying, &tap, &boss, &victory});
    }

    // The fixed parts of the scene and the encounter, 15 units down the path.
    void Build(const EncounterOptions& options = {}) {
        Engine::SceneObject& pathObject = scene.CreateObject("Path");
        path = &pathObject.AddComponent<Engine::PathSpline>();
        const glm::vec3 points[] = {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}};
        path->SetPoints(points);
        scene.CreateObject("TouchInput").AddComponent<TouchInput>();

        Engine::SceneObject& rig = scene.CreateObject("GameCamera");
        camera = &rig.AddComponent<DefaultCamera>();
        camera->SetCamera(&scene.CreateObject("Lens", &rig).AddComponent<Engine::Camera>());

        Engine::SceneObject& phases = scene.CreateObject("Phases");
        mainPhase = &phases.AddComponent<MainPhase>();
        auto& victoryPhase = phases.AddComponent<VictoryPhase>();
        auto& defeatPhase = phases.AddComponent<DefeatPhase>();
        // The indices follow the order of the list given to `SetPhases`: main 0, victory 1, defeat
        // 2. Keep the two in step when adding a phase.
        mainPhase->SetIndex(0);
        victoryPhase.SetIndex(1);
        defeatPhase.SetIndex(2);
        sequence = &phases.AddComponent<LevelSequence>();
        sequence->SetPhases({Engine::Ref<Phase>(mainPhase), Engine::Ref<Phase>(&victoryPhase),
                             Engine::Ref<Phase>(&defeatPhase)});
        // Subscribed before `scene.Start()`, so a phase entered during the start is recorded too.
        phaseSubscription = {LevelSequence::PhaseChanged(),
                             LevelSequence::PhaseChanged().Add([this](Phase* phase) {
                                 if (phase) phasesEntered.push_back(phase);
                             })};
        roster = &scene.CreateObject("Characters").AddComponent<Characters>();
        roster->SetCamera(camera);
        roster->SetMove(mainPhase);

        BuildEncounter(options);
    }

    void BuildEncounter(const EncounterOptions& options) {
        Engine::SceneObject& root = scene.CreateObject("Encounter");
        // The children are placed relative to this point. The detector stays at z 15 and the
        // monster, 10 further on, stands at z 25, so the rider reaches the detector first.
        root.SetPosition({0, 0, 15});
        root.AddComponent<WaitTime>();
        encounter = &root.AddComponent<MonsterEncounter>();
        encounter->IsCPI = options.cpi;
        encounter->SetCameraState(options.camera);
        encounter->SetBulletsToReturn({&riderBullet, &monsterBullet});
        switch (options.victory) {
        case VictoryKind::Default:
            root.AddComponent<DefaultMonsterVictoryLogic>();
            break;
        case VictoryKind::Tap:
            root.AddComponent<TapMonsterVictoryLogic>();
            break;
        case VictoryKind::Boss:
            root.AddComponent<BossMonsterVictoryLogic>();
            break;
        case VictoryKind::TakeControl:
        case VictoryKind::Capture: {
            auto& logic = root.AddComponent<TakeControlMonsterVictoryLogic>();
            logic.SetSwitchToPrefab(&rideableTemplate);
            logic.SetCaptureBullet(&captureBullet);
            logic.SetDefault(options.victory == VictoryKind::TakeControl);
            logic.SetNotDefaultWait(options.notDefaultWait);
            logic.SetType(TypeMonster::Golem);
            capturePoint = &scene.CreateObject("CapturePoint", &root);
            capturePoint->SetLocalPosition({1, 2, 0});
            logic.SetCapturePoint(capturePoint);
            break;
        }
        }

        visuals = &scene.CreateObject("Visuals", &root);
        encounter->SetVisuals(visuals);
        Engine::SceneObject& canvas = scene.CreateObject("Canvas", &root);
        label = &canvas.AddComponent<TestLabel>();
        encounter->SetCanvas(&canvas);
        encounter->SetText(label);

        Engine::SceneObject& body = scene.CreateObject("Monster", visuals);
        body.SetLocalPosition({0, 0, 10});
        body.AddComponent<Engine::Collider>(Engine::ColliderShape::Box({2, 2, 2}, {0, 1, 0}));
        monsterHealth = &body.AddComponent<Health>();
        auto& damageable = body.AddComponent<Damageable>();
        monsterHealth->SetDamageable(&damageable);
        body.AddComponent<Death>();
        body.AddComponent<WaitTime>();
        monsterAmmunition = &body.AddComponent<PrefabAmmunition>();
        monsterAmmunition->SetDefault(&monsterBullet);
        Engine::SceneObject& barrel = scene.CreateObject("Barrel", &body);
        // On the side the rider comes from: 25 - 1.5 puts the barrel at z 23.5 in the world.
        barrel.SetLocalPosition({0, 1, -1.5f});
        auto& equipment = body.AddComponent<Equipment>();
        equipment.SetBarrel(&barrel);
        equipment.SetWeapon(AimedWeapon());
        response = &body.AddComponent<OnDeathUnlockableResponse>();
        response->SetUnlockable(BoundUnlockable(settings, "Monster", options.unlocked));
        monster = &body.AddComponent<DefaultMonster>();
        Engine::SceneObject& target = scene.CreateObject("Target", &body);
        target.SetLocalPosition({0, 1, 0});
        monster->SetTarget(&target);
        encounter->SetEnemy(monster);

        Engine::SceneObject& detector = scene.CreateObject("Detector", &root);
        detector.AddComponent<Engine::Collider>(Engine::ColliderShape::Box({10, 4, 1}, {0, 2, 0}), true);
        encounter->SetDetector(&detector.AddComponent<EncounterDetector>());

        // A second beginning would overwrite `beganAt` and move the zero for later shots, while
        // those already stored keep the old one.
        encounter->OnBegin().Add([this] { beganAt = frame; });
        encounter->OnDelay().Add([this](float delay) { delays.push_back(delay); });
        encounter->OnNewMonster().Add([this] { ++newMonster; });
        victorySubscription = {MonsterEncounter::OnVictory(),
                               MonsterEncounter::OnVictory().Add([this] { ++victories; })};
        failedSubscription = {MonsterEncounter::OnFailed(),
                              MonsterEncounter::OnFailed().Add([this] { ++failures; })};
    }

    // Starts the scene, numbers the encounter as the level does and puts the first rider on the path.
    void Start(const EncounterOptions& options = {}, bool build = true) {
        // Pass false for `build` when the test has called `Build` itself, for instance to change
        // the wiring before the start. `options` is then ignored, and `encounter` must already be
        // set because the label call below dereferences it.
        if (build) Build(options);
        scene.Start();
        encounter->UpdateLabel(1, 1);
        rider = ObjectPools::Of(scene).Take<Switchable>(riderTemplate);
        roster->Set(*rider, glm::vec3(0.0f), false, true);
        rider->Initialize(path, -2.0f, 2.0f);
        // Comes last, so only shots fired after the rider is on the path can be recorded.
        Listen(*rider);
    }
    void Listen(Switchable& fighter) {
        // `riderBullet` carries no callback, so rider shots come from the ammunition event of this
        // one fighter. A fighter taken later needs its own `Listen` call before its shots reach
        // `riderShots`.
        fighter.GetAmmunition()->OnAmmunitionUsed().Add(
            [this](Bullet&) { riderShots.push_back(frame - beganAt); });
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            // Step through this helper: a direct `scene.Step` moves the game on without raising
            // `frame`, and the recorded offsets would be wrong from then on.
            scene.Step(kStep);
            ++frame;
        }
    }
    // Rides (as the main phase's begin does) until the detector begins the encounter.
    void RideToEncounter() {
        Fighter().Move();
        // Stops after the step that sets `beganAt`, and takes no step if the encounter has already
        // begun.
        for (int i = 0; i < 600 && beganAt < 0; ++i)
            Steps(1);
        // A failed ASSERT leaves only this helper; the calling test goes on unless it checks for a
        // fatal failure.
        ASSERT_GE(beganAt, 0) << "the rider never reached the encounter";
    }
    // Steps until the monster is dead, at most `limit` frames.
    void FightUntilMonsterDies(int limit = 600) {
        // A monster that is already dead costs no steps, and the limit turns a fight that never
        // ends into the failure below.
        for (int i = 0; i < limit && !monster->GetDeath()->Dead(); ++i)
            Steps(1);
        ASSERT_TRUE(monster->GetDeath()->Dead()) << "the monster never died";
    }

    Morvane::Character& Fighter() const { return *rider->GetCharacter(); }
    FightingState& Fighting() const { return *Fighter().GetFightingState(); }
    template <typename T> bool In() const {
        // Exact types are compared, so a state derived from `T` does not count as `T`. With no
        // current state the answer is false.
        const State* current = Fighter().GetStates()->Current();
        return current && typeid(*current) == typeid(T);
    }
    // Press and release at the same spot, each followed by a step so that they fall in separate
    // frames. A tap therefore adds two to `frame`.
    void Tap() {
        scene.GetInput().FeedPointerButton(0, true, {100, 100});
        Steps(1);
        scene.GetInput().FeedPointerButton(0, false, {100, 100});
        Steps(1);
    }
};

} // namespace CombatTesting
