/*
 * Assembles a whole playable game in memory for the boss tests and plays it with fixed time steps
 * and fed touch input. Build makes the managers, camera, phases, interface and roster in an order
 * that lets later objects receive pointers to earlier ones. Riders, the level and the strip come
 * from templates, whose callbacks read the fixture's members when they run. The driving helpers
 * are stacked: StartDuel calls RideToBoss, which calls StartLevel, which calls Build, so a test
 * sets its options first and then calls just one of them. Listeners added in Build log attacks and
 * begun phases, which the query helpers then search.
 */
#pragma once
// A game scene with one level ending in a boss, wired the way the editor wires it: the level
// catalogue with the landing-strip template, the phase sequence with every phase from the fade-in
// to the progress screen, the currencies, analytics and the interstitial limiter, the touch input,
// the game camera with its wind lines and shaker, the roster, riders made from a pooled template
// carrying every fighter component, and the boss duel's interface.
//
// The level template: a straight path of length 10 along +Z; the boss 20 along, facing the coming
// rider, with its encounter, its monster and (unless told otherwise) a ragdoll of two limbs; the
// landing-strip spawner 24 along, facing away. The strip: three tall segments of 10 in a row from
// its start to its end 30 further, whose editor multipliers 5, 2, 9 the strip renumbers 2, 1, 3.
#include "ads/AdManager.h"
#include "ads/VanticEvents.h"
#include "combat/BossEjectLine.h"
#include "combat/Character.h"
#include "combat/CharacterAnimator.h"
#include "combat/Characters.h"
#include "combat/Damageable.h"
#include "combat/Death.h"
#include "combat/DefaultMonster.h"
#include "combat/DefeatPhase.h"
#include "combat/DyingState.h"
#include "combat/FightingState.h"
#include "combat/Health.h"
#include "combat/IdleState.h"
#include "combat/LandingStripSegment.h"
#include "combat/LandingStripSpawner.h"
#include "combat/LevelBossPhase.h"
#include "combat/LevelBossSpawn.h"
#include "combat/LevelBossState.h"
#include "combat/MonsterAnimator.h"
#include "combat/MonsterEncounter.h"
#include "combat/MovementState.h"
#include "combat/Switchable.h"
#include "combat/TapState.h"
#include "combat/UIBossPhaseHealth.h"
#include "combat/UILevelBossPhase.h"
#include "combat/VictoryPhase.h"
#include "combat/VictoryState.h"
#include "economy/CurrencyGems.h"
#include "economy/CurrencyKeys.h"
#include "economy/ProgressPhase.h"
#include "economy/RewardsPhase.h"
#include "flow/FadeInPhase.h"
#include "flow/FadeOutPhase.h"
#include "flow/ITextLabel.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/LevelSequence.h"
#include "flow/MainPhase.h"
#include "flow/States.h"
#include "flow/TapToBeginPhase.h"
#include "flow/TouchInput.h"
#include "flow/UI_Phase.h"
#include "flow/WaitTime.h"
#include "level/LevelBuilderPhase.h"
#include "level/LevelPrefab.h"
#include "meta/CollectionFixture.h"
#include "meta/OnDeathUnlockableResponse.h"
#include "meta/Unlockables.h"
#include "movement/CameraShake.h"
#include "movement/CameraShaker.h"
#include "movement/DefaultCamera.h"
#include "movement/FollowTransform.h"
#include "movement/Followable.h"
#include "movement/Mover.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/service/DataStore.h"
#include "platform/service/ObservableValue.h"
#include "platform/settings/MemorySettings.h"
#include "platform/spline/PathSpline.h"
#include "platform/spline/PathWalker.h"
#include "ui/UI_Defeat.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace BossTesting {

using namespace Morvane;

// The step passed to every scene.Step call here, so 60 steps make one second of game time and
// limits given in steps can be read as seconds.
constexpr float kStep = 1.0f / 60.0f;

// Keeps the last text and color in public fields, so a test can read what the interface wrote. It
// is a component as well as an ITextLabel, so it can sit on a scene object and still be passed
// wherever a label is wanted.
class TestLabel : public Engine::Component, public ITextLabel {
public:
    // Copies the characters into the label's own string, so the text stays valid after the
    // caller's buffer is gone.
    void SetText(std::string_view t) override { text = t; }
    glm::vec4 Color() const override { return color; }
    void SetColor(const glm::vec4& c) override { color = c; }
    std::string text;
    // One argument fills all four channels, so an untouched label reads as opaque white.
    glm::vec4 color{1.0f};
};

// Read while the templates build their objects, not when the fixture is made. A change affects
// only riders and levels built after it, so set these before the level starts.
struct BossOptions {
    // When false, the boss body gets one box collider and a kinematic rigidbody in place of the
    // two limbs.
    bool ragdoll = true;
    // Copied into the LevelBossState of each rider as it is built.
    bool rotateCamera = false;
    // The boss's body under a "Visuals" object its encounter hides until shown, as the level
    // assets build it.
    bool visuals = false;
};

// GoogleTest makes a new fixture object for each test, so the scene, logs and options start fresh
// every time. Members are initialized from top to bottom and destroyed in reverse, so their order
// here matters.
class BossScene : public ::testing::Test {
protected:
    // Declared before the scene, which is given its address, so it is destroyed after the scene.
    Engine::MemorySettings settings;
    Engine::Scene scene;
    BossOptions options;
    // The collection, with the boss's unlockable.
    CollectionFixture collection;
    // The initializer calls into the collection, so this member has to stay below it. BuildLevel
    // hands the same object to the boss's death response.
    std::shared_ptr<Unlockable> bossUnlockable = collection.Add("Boss");

    // These callbacks capture this and look up options and the shared assets only when they run,
    // which is why they can refer to members declared further down.
    Engine::Template riderTemplate{"Rider", [this](Engine::SceneObject& root) { BuildRider(root); }};
    Engine::Template stripTemplate{"LandingStrip", [this](Engine::SceneObject& root) { BuildStrip(root); }};
    Engine::Template hitVfx{"HitVfx", [](Engine::SceneObject&) {}};
    std::shared_ptr<Engine::Template> levelTemplate =
        std::make_shared<Engine::Template>("Level", [this](Engine::SceneObject& root) { BuildLevel(root); });
    std::shared_ptr<Level> level = std::make_shared<Level>();

    // One asset shared by the eject line, its three segments and the boss phase, so a value
    // written by one of them is seen by the others and by the test.
    Engine::ObservableValueAsset<int> multiplier{"Multiplier"};
    Engine::ObservableValueAsset<int> collectedGems{"CollectedGems"};

    // The pointers from here to the hint are null until Build fills them. They own nothing: the
    // scene owns the objects they point at.
    LevelManager* manager = nullptr;
    Unlockables* unlockables = nullptr;
    LevelSequence* sequence = nullptr;
    TouchInput* touch = nullptr;
    CurrencyGems* gems = nullptr;
    CurrencyKeys* keys = nullptr;
    DefaultCamera* camera = nullptr;
    Engine::SceneObject* windlines = nullptr;
    Characters* roster = nullptr;

    LevelBuilderPhase* builder = nullptr;
    MainPhase* mainPhase = nullptr;
    LevelBossPhase* bossPhase = nullptr;
    VictoryPhase* victoryPhase = nullptr;
    DefeatPhase* defeatPhase = nullptr;
    UI_Defeat* defeatScreen = nullptr;

    UILevelBossPhase* ui = nullptr;
    Health* playerDuelHealth = nullptr;
    Health* bossDuelHealth = nullptr;
    UIBossPhaseHealth* playerBar = nullptr;
    UIBossPhaseHealth* bossBar = nullptr;
    TestLabel* feedback = nullptr;
    TestLabel* playerDamage = nullptr;
    TestLabel* enemyDamage = nullptr;
    Engine::SceneObject* hint = nullptr;

    // Attacks started (true: the rider's) with their game times.
    std::vector<std::pair<bool, double>> attacks;
    // Appended in the order the phases begin and not cleared by the fixture, so it covers the
    // whole test; a phase that begins twice is listed twice.
    std::vector<const Phase*> phasesEntered;

    BossScene() {
        scene.SetSettings(&settings);
        // Only the level data is prepared in the constructor. No scene object exists until Build,
        // so the test body can still change the options.
        level->SetPrefab(levelTemplate);
        level->SetOld(true); // a handcrafted level: no road generation
    }

    // --- templates, as the editor builds them
    void BuildRider(Engine::SceneObject& root) {
        // The parts are added first and then linked by address, so the walker, animator, pivot and
        // look-at point must exist before the mover's setters are called.
        Engine::Scene& s = root.GetScene();
        root.AddComponent<Switchable>();
        root.AddComponent<Character>();
        auto& walker = root.AddComponent<Engine::PathWalker>();
        // A smoothing time of zero leaves no easing in the turn, so tests need not allow for a
        // heading that lags behind the path.
        walker.SetRotationSmoothTime(0.0f);
        auto& animator = root.AddComponent<Engine::Animator>();
        auto& mover = root.AddComponent<Mover>();
        Engine::SceneObject& pivot = s.CreateObject("Pivot", &root);
        Engine::SceneObject& lookAt = s.CreateObject("RotateLookAt", &root);
        lookAt.SetLocalPosition({0, 1, 0});
        mover.SetWalker(&walker);
        mover.SetAnimator(&animator);
        mover.SetRotateAround(&pivot);
        mover.SetRotateLookAt(&lookAt);
        root.AddComponent<Followable>().SetMover(&mover);
        root.AddComponent<CharacterAnimator>();
        root.AddComponent<WaitTime>();
        auto& health = root.AddComponent<Health>();
        auto& damageable = root.AddComponent<Damageable>();
        // The two components sit side by side on the rider but are joined explicitly here; the
        // boss body below is joined the same way.
        health.SetDamageable(&damageable);
        root.AddComponent<Death>();
        Engine::SceneObject& target = s.CreateObject("Target", &root);
        target.SetLocalPosition({0, 1, 0});
        root.GetComponent<Character>()->SetTarget(&target);

        auto& states = root.AddComponent<States>();
        auto& idle = root.AddComponent<IdleState>();
        auto& movement = root.AddComponent<MovementState>();
        auto& fighting = root.AddComponent<FightingState>();
        auto& dying = root.AddComponent<DyingState>();
        auto& tap = root.AddComponent<TapState>();
        auto& boss = root.AddComponent<LevelBossState>();
        boss.RotateCamera = options.rotateCamera;
        auto& victory = s.CreateObject("Victory", &root).AddComponent<VictoryState>();
        // The list is given by hand because the victory state sits on a child object while the
        // other six are on the root. A new state must be both added and listed here.
        states.SetStates({&idle, &movement, &fighting, &dying, &tap, &boss, &victory});
    }

    void BuildLevel(Engine::SceneObject& root) {
        Engine::Scene& s = root.GetScene();
        auto& prefab = root.AddComponent<LevelPrefab>();
        Engine::SceneObject& pathObject = s.CreateObject("Path", &root);
        auto& path = pathObject.AddComponent<Engine::PathSpline>();
        // The points are 5 apart, so the path ends at z = 10: 10 short of the boss at 20 and 14
        // short of the spawner at 24.
        const glm::vec3 points[] = {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}};
        path.SetPoints(points);
        prefab.SetPath(&path);

        Engine::SceneObject& boss = s.CreateObject("Boss", &root);
        boss.SetLocalPosition({0, 0, 20});
        // Half a turn about Y maps local +Z to -Z, back along the path. Offsets straight up, such
        // as the target's, are unchanged by it.
        boss.SetLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0))); // facing the rider
        boss.AddComponent<WaitTime>();
        auto& encounter = boss.AddComponent<MonsterEncounter>();

        // The body hangs either directly under the boss or under the extra object. That object has
        // no offset of its own, so the body stands in the same place both ways.
        Engine::SceneObject* bodyParent = &boss;
        if (options.visuals) {
            bodyParent = &s.CreateObject("Visuals", &boss);
            encounter.SetVisuals(bodyParent);
        }
        // Health, death and monster live on this body, while the encounter stays on the boss root
        // and reaches them through SetEnemy. That split lets the encounter hide the body without
        // hiding itself.
        Engine::SceneObject& body = s.CreateObject("BossMonster", bodyParent);
        auto& animator = body.AddComponent<Engine::Animator>();
        body.AddComponent<MonsterAnimator>().SetAnimator(&animator);
        auto& health = body.AddComponent<Health>();
        auto& damageable = body.AddComponent<Damageable>();
        health.SetDamageable(&damageable);
        body.AddComponent<Death>();
        body.AddComponent<WaitTime>();
        // Ties the death of this body to the unlockable the fixture registered, so a test can
        // follow a kill through to the collection.
        body.AddComponent<OnDeathUnlockableResponse>().SetUnlockable(bossUnlockable);
        auto& monster = body.AddComponent<DefaultMonster>();
        Engine::SceneObject& target = s.CreateObject("Target", &body);
        target.SetLocalPosition({0, 2, 0});
        monster.SetTarget(&target);
        encounter.SetEnemy(&monster);
        if (options.ragdoll) {
            Engine::SceneObject& model = s.CreateObject("Ragdoll", &body);
            auto& ragdoll = model.AddComponent<Engine::Ragdoll>();
            ragdoll.SetAnimator(&animator);
            // The limbs are spheres of radius 0.4 centered at heights 1 and 2, covering 0.6 to 1.4
            // and 1.6 to 2.4, so they start without overlapping.
            ragdoll.AddPart(Limb(model, "Hips", {0, 1, 0}), nullptr);
            ragdoll.AddPart(Limb(model, "Head", {0, 2, 0}), nullptr);
            // A child of the model that is not added as a ragdoll part, so the model holds more
            // than its limbs.
            s.CreateObject("shadow", &model);
            // Switched off only after both parts are added, so the boss starts with its ragdoll
            // disabled and something in the game has to enable it.
            ragdoll.SetRagdollEnabled(false);
        } else {
            // The box is 2 high and centered at height 1, so it reaches from the ground at 0 up to
            // 2.
            body.AddComponent<Engine::Collider>(Engine::ColliderShape::Box({2, 2, 2}, {0, 1, 0}));
            // Kinematic, so gravity and contacts do not move the body while the duel runs.
            body.AddComponent<Engine::Rigidbody>().SetKinematic(true);
        }
        boss.AddComponent<LevelBossSpawn>();

        Engine::SceneObject& spawner = s.CreateObject("LandingStripSpawner", &root);
        // 4 beyond the boss and left unrotated, so its +Z points further along the path rather
        // than back at the rider.
        spawner.SetLocalPosition({0, 0, 24});
        spawner.AddComponent<LandingStripSpawner>();
    }

    // Returns the new rigidbody by reference so that it can go straight into AddPart; the scene
    // object keeps ownership of it.
    static Engine::Rigidbody& Limb(Engine::SceneObject& parent, const char* name, glm::vec3 at) {
        Engine::SceneObject& limb = parent.GetScene().CreateObject(name, &parent);
        limb.SetLocalPosition(at);
        limb.AddComponent<Engine::Collider>(Engine::ColliderShape::Sphere(0.4f));
        return limb.AddComponent<Engine::Rigidbody>();
    }

    void BuildStrip(Engine::SceneObject& root) {
        Engine::Scene& s = root.GetScene();
        auto& line = root.AddComponent<BossEjectLine>();
        Engine::SceneObject& start = s.CreateObject("LaunchStart", &root);
        Engine::SceneObject& end = s.CreateObject("LaunchEnd", &root);
        // Three segments of 10 make 30. Changing the number or depth of the segments means
        // changing this end point too.
        end.SetLocalPosition({0, 0, 30});
        line.launchStart = start;
        line.launchEnd = end;
        line.multiplier = multiplier;
        // Two color keys: opaque red at position 0 and opaque blue at position 1.
        line.rainbow = {{0.0f, {1, 0, 0, 1}}, {1.0f, {0, 0, 1, 1}}};
        std::vector<LandingStripSegment*> segments;
        const int editorValues[] = {5, 2, 9};
        for (int i = 0; i < 3; ++i) {
            Engine::SceneObject& segment = s.CreateObject("Segment " + std::to_string(i + 1), &root);
            // Centers fall at 5, 15 and 25. With a depth of 10 the segments cover 0 to 10, 10 to
            // 20 and 20 to 30, meeting without gaps and filling the strip exactly from start to
            // end.
            segment.SetLocalPosition({0, 0, 5.0f + 10.0f * static_cast<float>(i)});
            // Tall, so a limb tumbling below or above the arc still touches the segment under it.
            segment.AddComponent<Engine::Collider>(Engine::ColliderShape::Box({8, 200, 10}), true);
            auto& strip = segment.AddComponent<LandingStripSegment>();
            strip.multiplier = editorValues[i];
            strip.multiplierData = multiplier;
            segments.push_back(&strip);
        }
        // The segments are passed in order of distance from the start, the order in which the loop
        // made them.
        line.SetSegments(segments);
    }

    // --- the scene
    template <typename T> T& AddPhase(Engine::SceneObject& phases, std::vector<Engine::Ref<Phase>>& list) {
        // Each phase gets its own child object. The typeid text differs between compilers and
        // serves only as an object name, so nothing should look a phase up by it.
        T& phase = scene.CreateObject(typeid(T).name(), &phases).AddComponent<T>();
        list.emplace_back(&phase);
        return phase;
    }

    // Creates the interface as a separate top-level object; BuildBossUI then hangs its own parts
    // below the object returned here.
    UI_Phase& PhaseUI(const char* name) {
        Engine::SceneObject& object = scene.CreateObject(name);
        return object.AddComponent<UI_Phase>();
    }

    // Call it once per test and before scene.Start. A second call would create a second set of
    // managers and phases and redirect the fixture's pointers to them.
    void Build() {
        Engine::SceneObject& managers = scene.CreateObject("Managers");
        manager = &managers.AddComponent<LevelManager>();
        manager->SetLevels({level});
        // The template is a fixture member, so the shared pointer gets a deleter that does
        // nothing; the default one would try to delete an object that was never allocated by new.
        // The rider and hit effect templates are passed the same way.
        manager->LandingStripPrefab = std::shared_ptr<const Engine::Template>(&stripTemplate, [](auto*) {});
        touch = &managers.AddComponent<TouchInput>();
        gems = &managers.AddComponent<CurrencyGems>();
        keys = &managers.AddComponent<CurrencyKeys>();
        unlockables = &collection.Manager(managers);
        managers.AddComponent<VanticEvents>().SetManager(manager);
        managers.AddComponent<AdManager>();

        Engine::SceneObject& rig = scene.CreateObject("GameCamera");
        rig.SetPosition({0, 10, -20});
        camera = &rig.AddComponent<DefaultCamera>();
        camera->SetRotateSpeed(720.0f);
        Engine::SceneObject& lens = scene.CreateObject("Lens", &rig);
        auto& lensCamera = lens.AddComponent<Engine::Camera>();
        // A portrait screen. The touch positions fed by Tap and StartLevel lie inside these 1000
        // by 2000 pixels, so keep them in step.
        lensCamera.SetScreenSize(1000, 2000);
        camera->SetCamera(&lensCamera);
        windlines = &scene.CreateObject("Windlines", &rig);
        // Starts hidden, so a test that finds it active knows that the game switched it on.
        windlines->SetActive(false);
        // The shake component sits on the lens, a child of the rig that carries the follow camera,
        // while the shaker that refers to it has an object of its own.
        scene.CreateObject("Shaker").AddComponent<CameraShaker>().SetShaker(
            &lens.AddComponent<CameraShake>());

        // The AddPhase calls below fill this list, and their order is the order handed to the
        // sequence. Moving one of the calls moves its phase.
        std::vector<Engine::Ref<Phase>> list;
        Engine::SceneObject& phases = scene.CreateObject("Phases");
        auto& fadeIn = AddPhase<FadeInPhase>(phases, list);
        // The builder is named by type because its object is only created by the next statement.
        fadeIn.SetBuilderPhase<LevelBuilderPhase>();
        builder = &AddPhase<LevelBuilderPhase>(phases, list);
        builder->SetDefault(std::shared_ptr<const Engine::Template>(&riderTemplate, [](auto*) {}));
        AddPhase<FadeOutPhase>(phases, list).SetLevelManager(manager);
        AddPhase<TapToBeginPhase>(phases, list).SetTouchInput(touch);
        mainPhase = &AddPhase<MainPhase>(phases, list);
        bossPhase = &AddPhase<LevelBossPhase>(phases, list);
        victoryPhase = &AddPhase<VictoryPhase>(phases, list);
        defeatPhase = &AddPhase<DefeatPhase>(phases, list);
        AddPhase<RewardsPhase>(phases, list);
        AddPhase<ProgressPhase>(phases, list);
        sequence = &managers.AddComponent<LevelSequence>();
        sequence->SetPhases(list);
        sequence->SetLevelManager(manager);

        // Needs the boss phase and the touch input, so it has to follow the code that creates
        // them.
        BuildBossUI();
        defeatScreen = &scene.CreateObject("DefeatScreen").AddComponent<UI_Defeat>();
        defeatPhase->SetDefeat(defeatScreen);
        // The defeat phase and its screen refer to each other, so they are linked once both exist,
        // and the sequence with them.
        defeatScreen->SetPhases(sequence, defeatPhase);
        defeatPhase->SetPhaseUI(&PhaseUI("DefeatUI"));

        roster = &scene.CreateObject("Characters").AddComponent<Characters>();
        roster->SetCamera(camera);
        roster->SetMove(mainPhase);
        roster->SetReset(builder);

        // Every phase begun, also one that handed over from its own begin (the sequence announces
        // only the innermost phase of a nested change).
        for (const Engine::Ref<Phase>& phase : list)
            phase->OnBegan().Add([this, p = phase.Get()] { phasesEntered.push_back(p); });
    }

    void BuildBossUI() {
        UI_Phase& phaseUI = PhaseUI("BossUI");
        Engine::SceneObject& object = phaseUI.Object();
        ui = &object.AddComponent<UILevelBossPhase>();
        // The duel has its own Health objects under the interface, apart from those on the rider
        // and the boss body. Both sides start from 100, so damage reads directly as points out of
        // a hundred.
        const auto duelHealth = [&](const char* name) -> Health& {
            Health& health = scene.CreateObject(name, &object).AddComponent<Health>();
            health.SetDefaultHealth(100);
            return health;
        };
        playerDuelHealth = &duelHealth("PlayerHealth");
        bossDuelHealth = &duelHealth("BossHealth");
        // Builds a holder with its canvas, life label and hide object as children. The health is
        // set last, when the bar already has all the pieces it displays with.
        const auto bar = [&](const char* name, Health& health) -> UIBossPhaseHealth& {
            Engine::SceneObject& holder = scene.CreateObject(name, &object);
            auto& healthBar = holder.AddComponent<UIBossPhaseHealth>();
            healthBar.SetCanvas(&scene.CreateObject("Canvas", &holder));
            healthBar.SetLifeText(&scene.CreateObject("Life", &holder).AddComponent<TestLabel>());
            healthBar.SetHide(&scene.CreateObject("Hide", &holder));
            healthBar.SetHealth(&health);
            return healthBar;
        };
        playerBar = &bar("PlayerBar", *playerDuelHealth);
        bossBar = &bar("BossBar", *bossDuelHealth);
        feedback = &scene.CreateObject("Feedback", &object).AddComponent<TestLabel>();
        playerDamage = &scene.CreateObject("PlayerDamage", &object).AddComponent<TestLabel>();
        enemyDamage = &scene.CreateObject("EnemyDamage", &object).AddComponent<TestLabel>();
        hint = &scene.CreateObject("TapFastToKill", &object);
        ui->playerHealth = playerDuelHealth;
        ui->bossHealth = bossDuelHealth;
        ui->playerLifebar = playerBar;
        ui->bossLifebar = bossBar;
        ui->feedbackText = feedback;
        // Just two known words, so a test can compare the feedback label with both.
        ui->feedbackWords = {"Great!", "Wow!"};
        ui->playerDamage = playerDamage;
        ui->enemyDamage = enemyDamage;
        ui->tapFastToKill = hint;

        bossPhase->SetPhaseUI(&phaseUI);
        bossPhase->SetTouchInput(touch);
        // The template's callback adds nothing, so a hit effect made from it is an empty object.
        bossPhase->SetHitVfx(std::shared_ptr<const Engine::Template>(&hitVfx, [](auto*) {}));
        bossPhase->multiplier = multiplier;
        bossPhase->collectedGemsInLevel = collectedGems;
        // Stamps each attack with the game clock at the moment of the call, so tests can measure
        // the gaps between attacks.
        bossPhase->OnAttack().Add([this](bool rider) { attacks.emplace_back(rider, Now()); });
    }

    // --- driving it
    double Now() { return scene.GetTime().TimeSinceStart(); }
    // Runs the frames one after another; a count of zero or less does nothing.
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(kStep);
    }
    // Rounds to the nearest whole step: 1.01 seconds is 60.6 steps, and adding 0.5 before the cut
    // gives 61. Without the half, a quotient landing just under a whole number would lose a step.
    // Less than half a step, about 0.008 seconds, runs nothing.
    void Seconds(float seconds) { Steps(static_cast<int>(seconds / kStep + 0.5f)); }
    // Compares the phase objects themselves. The sequence pointer is null before Build, so this
    // and Entered can only be called after it.
    template <typename T> bool PhaseIs() const { return sequence->Current() == sequence->GetState<T>(); }
    // Searches the log rather than the current phase, so it also finds a phase that has already
    // ended or that handed over at once.
    template <typename T> bool Entered() const {
        const Phase* phase = sequence->GetState<T>();
        for (const Phase* p : phasesEntered)
            if (p == phase) return true;
        return false;
    }

    // Follows the roster's current entry without null checks, so a rider must already have been
    // created. The same goes for Boss and the level.
    Character& Fighter() const { return *roster->Current()->GetCharacter(); }
    template <typename T> bool FighterIn() const {
        // A fighter with no current state gives false. The comparison uses the exact runtime type,
        // so a state derived from T does not match.
        const State* current = Fighter().GetStates()->Current();
        return current && typeid(*current) == typeid(T);
    }
    // Looked up afresh on each call, so it refers to the level the builder holds now; do not keep
    // the reference across a rebuild.
    LevelBossSpawn& Boss() const { return *builder->LevelInstantiated()->LevelBossSpawn(); }
    DefaultMonster& BossMonster() const { return *Boss().GetMonster(); }
    int RiderAttacks() const { return Count(true); }
    int BossAttacks() const { return Count(false); }
    // Counts the log entries of one side: with true, false, true logged, the rider has 2 and the
    // boss 1.
    int Count(bool rider) const {
        int n = 0;
        for (const auto& [side, time] : attacks)
            n += side == rider ? 1 : 0;
        return n;
    }

    // One finger press and release, a frame each: one tap.
    void Tap() {
        // A step follows each feed so that the press and the release fall in different frames. One
        // tap therefore advances the game by two steps, 1/30 of a second, which counts in tests
        // that time attacks.
        scene.GetInput().FeedPointerButton(0, true, {100, 100});
        Steps(1);
        scene.GetInput().FeedPointerButton(0, false, {100, 100});
        Steps(1);
    }

    // Starts the game; the catalogue begins the level, which is built and waits on the start
    // screen; a drag begins the ride.
    void StartLevel() {
        Build();
        scene.Start();
        // Allows 30 steps, half a second, for building and fading. The assertion then fails the
        // test instead of letting the loop run forever.
        for (int i = 0; i < 30 && !PhaseIs<TapToBeginPhase>(); ++i)
            Steps(1);
        ASSERT_TRUE(PhaseIs<TapToBeginPhase>());
        Engine::Input& input = scene.GetInput();
        // The finger goes down, moves 50 pixels while held and lifts where it stopped, with a step
        // after each event so that the game sees the drag as movement across frames.
        input.FeedPointerButton(0, true, {500, 1500});
        Steps(1);
        input.FeedPointer({500, 1450});
        Steps(1);
        input.FeedPointerButton(0, false, {500, 1450});
        Steps(1);
        ASSERT_TRUE(PhaseIs<MainPhase>());
    }

    // Rides to the end of the path and into the boss phase.
    void RideToBoss() {
        StartLevel();
        // 900 steps are 15 seconds for a path of length 10, so the limit is only reached by a
        // rider averaging less than about 0.67 units per second.
        for (int i = 0; i < 900 && !PhaseIs<LevelBossPhase>(); ++i)
            Steps(1);
        ASSERT_TRUE(PhaseIs<LevelBossPhase>()) << "the rider never reached the boss";
    }

    // Rides to the boss and waits for the walk into range to end: the duel is on.
    void StartDuel() {
        RideToBoss();
        // Waits at most 120 steps, two seconds, and stops on the first frame on which the walk is
        // over, so little of the duel has passed when the test takes over.
        for (int i = 0; i < 120 && bossPhase->IsMovingInRange(); ++i)
            Steps(1);
        ASSERT_FALSE(bossPhase->IsMovingInRange());
    }

    // Reads the value from this scene's store under the boss phase's own key, and returns a
    // reference, so a test can read it again after further steps.
    Engine::ObservableValue<int>& CollectedInLevel() {
        return Engine::DataStore::Of(scene).Value<int>(LevelBossPhase::COLLECTED_GEMS_IN_LEVEL);
    }
};

} // namespace BossTesting
