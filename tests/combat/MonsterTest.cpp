/*
 * Plays out a monster's fight with the rider, from appearance through shooting to death or a stop,
 * and then the melee swings of the boss duel. MonsterScene extends the rider scene:
 * StartWithMonster builds both sides, and Fight begins the encounter with a delay and counts
 * defeats. Its tests step whole frames and read animator triggers and pooled bullets to see what
 * happened. MeleeTest is a separate, smaller scene in which a looping animation state carries the
 * melee behaviour, and the phase sequence decides whether its hit counts as a blow.
 */
#include "RiderScene.h"
#include "combat/DefaultMonster.h"
#include "combat/LevelBossPhase.h"
#include "combat/MeleeAttackBehaviourState.h"
#include "combat/MonsterAnimator.h"
#include "combat/MonsterEncounter.h"
#include "combat/PrefabAmmunition.h"
#include "combat/Weapon.h"
#include "flow/IPlayable.h"
#include "platform/anim/AnimatorController.h"
#include "ui/UIAnimation.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <memory>
#include <string_view>
#include <vector>

using namespace RiderTesting;

namespace {

class CountingSound : public Poolable, public IPlayable {
public:
    void Play() override { ++plays; }
    // Shared by all instances, because the template creates the sounds and the tests hold no
    // pointer to them. It outlives a test, so BuildMonster sets it back to 0.
    static inline int plays = 0;
};

// A monster of an encounter 20 units down the path and 3 to the side, as a level template builds
// it: animator, hit points, death, its weapon aimed at the rider, the arrow, explosion and pole.
class MonsterScene : public RiderScene {
protected:
    Engine::Template monsterBullet{"Monster bullet", [](Engine::SceneObject& root) {
                                       root.AddComponent<WaitTime>();
                                       // The long lifetime keeps bullets from expiring during a
                                       // test, so the number handed out by the pool can serve as
                                       // the number of shots.
                                       root.AddComponent<DefaultBullet>().SetLifetime(100.0f);
                                   }};
    std::shared_ptr<Engine::Template> shotSound = std::make_shared<Engine::Template>(
        "Shot", [](Engine::SceneObject& root) { root.AddComponent<CountingSound>(); });
    MonsterEncounter* encounter = nullptr;
    DefaultMonster* monster = nullptr;
    MonsterAnimator* animator = nullptr;
    Engine::Animator* controller = nullptr;
    Engine::ParticleSystem* arrow = nullptr;
    Engine::ParticleSystem* explosion = nullptr;
    Engine::SceneObject* pole = nullptr;
    Engine::SceneObject* oldPole = nullptr;
    Engine::SceneObject* newPole = nullptr;
    int defeats = 0;

    // Must run before the scene starts, so that the monster is fully wired when its components
    // wake. The encounter receives the monster last, with arrow, explosion and poles already in
    // place.
    void BuildMonster(bool cpi = false) {
        CountingSound::plays = 0;
        Engine::SceneObject& spot = scene.CreateObject("Encounter");
        spot.SetPosition({0, 0, 20});
        encounter = &spot.AddComponent<MonsterEncounter>();
        encounter->IsCPI = cpi;
        Engine::SceneObject& body = scene.CreateObject("Monster", &spot);
        body.SetLocalPosition({3, 0, 0});
        controller = &body.AddComponent<Engine::Animator>();
        animator = &body.AddComponent<MonsterAnimator>();
        animator->SetAudio(shotSound);
        auto& health = body.AddComponent<Health>();
        health.SetDamageable(&body.AddComponent<Damageable>());
        body.AddComponent<Death>();
        body.AddComponent<WaitTime>();
        body.AddComponent<PrefabAmmunition>().SetDefault(&monsterBullet);
        Weapon weapon;
        weapon.SetGroups({FireGroup(true, 0.0f)});
        auto& equipment = body.AddComponent<Equipment>();
        equipment.SetWeapon(weapon);
        monster = &body.AddComponent<DefaultMonster>();
        arrow = &scene.CreateObject("Arrow", &body).AddComponent<Engine::ParticleSystem>();
        explosion =
            &scene.CreateObject("Explosion", &body).AddComponent<Engine::ParticleSystem>(QuietEffect());
        pole = &scene.CreateObject("Pole", &body);
        oldPole = &scene.CreateObject("OldPole", pole);
        newPole = &scene.CreateObject("NewPole", pole);
        monster->SetArrow(arrow);
        monster->SetExplosion(explosion);
        monster->SetPolePopup(&pole->AddComponent<UIAnimation>());
        monster->SetOldPole(oldPole);
        monster->SetNewPole(newPole);
        monster->SetAppearShake(std::make_shared<ShakePreset>());
        encounter->SetEnemy(monster);
    }

    // The rider is placed only after the scene has started, and one frame then runs. With cpi set,
    // the monster has already appeared by the time this returns.
    void StartWithMonster(bool cpi = false) {
        Build();
        BuildMonster(cpi);
        scene.Start();
        rider = Place(riderTemplate);
        Steps(1);
    }

    // Needs the rider that StartWithMonster places. The callback captures the fixture and counts
    // every defeat reported.
    void Fight(float delay) {
        monster->Fight(*rider.character, delay, [this] { ++defeats; });
    }
    std::size_t MonsterShots() { return ObjectPools::Of(scene).Get(monsterBullet).HandedOutCount(); }
};

void ResetTriggers(Engine::Animator& a) {
    a.ResetAllTriggers();
}

} // namespace

TEST_F(MonsterScene, DieClearsPendingTriggersAndADeadAnimatorIgnoresEverythingElse) {
    StartWithMonster();
    animator->Appear();
    animator->TakeDamage();
    animator->Die();
    EXPECT_FALSE(controller->IsTriggerSet("appear"));
    EXPECT_FALSE(controller->IsTriggerSet("take_damage"));
    EXPECT_TRUE(controller->IsTriggerSet("die"));
    EXPECT_TRUE(animator->Died());

    // Clears the die trigger too, so whatever is set from here on comes from the calls below.
    ResetTriggers(*controller);
    const std::string_view triggers[] = {"appear", "take_damage", "bite_attack", "projectile_attack"};
    animator->Appear();
    animator->TakeDamage();
    animator->AttackMelee();
    // A living animator fires on its first Attack after Appear, as the attack rate test shows, so
    // even one of these calls would set the trigger or play the sound if death did not block it.
    for (int i = 0; i < 120; ++i)
        animator->Attack();
    for (std::string_view trigger : triggers)
        EXPECT_FALSE(controller->IsTriggerSet(trigger)) << trigger;
    EXPECT_EQ(CountingSound::plays, 0);
}

TEST_F(MonsterScene, TheProjectileAnimationAndSoundRunOnTheAttackRate) {
    StartWithMonster();
    animator->Appear();
    std::vector<int> fired;
    for (int frame = 0; frame < 125; ++frame) {
        animator->Attack();
        // Consuming clears the trigger, so each shot is recorded once, in the frame where it was
        // set.
        if (controller->ConsumeTrigger("projectile_attack")) fired.push_back(frame);
        Steps(1);
    }
    // At once after appearing, then once a second (a frame later when 60 frame times add up to a
    // hair under a second).
    ASSERT_EQ(fired.size(), 3u);
    // With gaps of 60 or 61 frames the shots fall at 0, at 60 or 61, and at 120 to 122. All three
    // fit in 125 frames and a fourth does not.
    EXPECT_EQ(fired[0], 0);
    for (std::size_t i = 1; i < fired.size(); ++i) {
        EXPECT_GE(fired[i] - fired[i - 1], 60);
        EXPECT_LE(fired[i] - fired[i - 1], 61);
    }
    EXPECT_EQ(CountingSound::plays, 3);
}

TEST_F(MonsterScene, AFightAppearsFacesThePathAndShootsAfterTheDelay) {
    StartWithMonster();
    EXPECT_TRUE(monster->GetDamageable()->Fighting) << "hittable from creation";
    Fight(1.5f);
    EXPECT_TRUE(controller->IsTriggerSet("appear"));
    EXPECT_TRUE(lens->Shaking());
    EXPECT_FALSE(arrow->IsPlaying());
    EXPECT_FALSE(pole->ActiveSelf()) << "the pole disappears after its pop-up";
    // The rider stands at the path's start: the monster looks at the centre line there.
    const glm::vec3 expected = glm::normalize(glm::vec3(0, 0, 0) - monster->Object().Position());
    // The monster stands at (3, 0, 20), so it must look along (-3, 0, -20) normalised, about
    // (-0.15, 0, -0.99): slightly inward and not straight down the path.
    EXPECT_NEAR(glm::length(monster->Object().Forward() - expected), 0.0f, 1e-4f);

    // The delay of 1.5 seconds is 90 frames. After 88 nothing may have started, and two more reach
    // the start, where the first bullet leaves.
    Steps(88);
    EXPECT_FALSE(monster->Started());
    EXPECT_EQ(MonsterShots(), 0u);
    Steps(2);
    EXPECT_TRUE(monster->Started());
    EXPECT_TRUE(monster->GetEquipment()->Firing());
    EXPECT_EQ(monster->GetEquipment()->GetWeapon()->Target(), rider.character->Target());
    EXPECT_EQ(MonsterShots(), 1u);
    Steps(1);
    EXPECT_TRUE(controller->IsTriggerSet("projectile_attack"))
        << "the shooting animation from the next frame";
}

TEST_F(MonsterScene, DefeatCallsTheEncounterBackOnceAndExplodes) {
    StartWithMonster();
    Fight(0.5f);
    Fight(0.5f); // begun again after a revive: still one death handler
    // 40 frames are about 0.67 seconds, past the delay of 0.5, so the monster dies in a running
    // fight.
    Steps(40);
    // No frame runs before the checks, so setting health to 0 must report the death at once.
    monster->GetHealth()->SetHealth(0);
    EXPECT_EQ(defeats, 1);
    EXPECT_TRUE(controller->IsTriggerSet("die"));
    EXPECT_TRUE(explosion->IsPlaying());
}

TEST_F(MonsterScene, AStoppedMonsterNeitherShootsNorAnswersItsDeath) {
    StartWithMonster();
    Fight(1.0f);
    // Stops halfway through the 60 frame delay. The 120 frames after it go well past the moment
    // when the start would have come.
    Steps(30);
    monster->Stop();
    EXPECT_FALSE(monster->GetDamageable()->Fighting);
    Steps(120);
    EXPECT_FALSE(monster->Started()) << "the pending start was cancelled with the fight";
    EXPECT_EQ(MonsterShots(), 0u);
    monster->GetHealth()->SetHealth(0);
    EXPECT_EQ(defeats, 0);
}

TEST_F(MonsterScene, InPresentationModeTheMonsterAppearsAtOnceWithoutArrowOrPole) {
    StartWithMonster(true);
    EXPECT_TRUE(controller->IsTriggerSet("appear"));
    EXPECT_FALSE(arrow->IsPlaying());
    EXPECT_FALSE(pole->ActiveSelf());
    // The first appearance left its trigger set; without this the check after Fight could not tell
    // a second one from it.
    ResetTriggers(*controller);
    Fight(0.3f);
    EXPECT_FALSE(controller->IsTriggerSet("appear")) << "no second appearance";
}

TEST_F(MonsterScene, ThePoleShowsWhetherTheMonsterIsUnlocked) {
    StartWithMonster();
    // Going from true to false makes both poles switch over, so neither can pass by keeping its
    // initial state.
    for (bool unlocked : {true, false}) {
        monster->UpdatePole(unlocked);
        EXPECT_EQ(oldPole->ActiveSelf(), unlocked);
        EXPECT_EQ(newPole->ActiveSelf(), !unlocked);
    }
}

namespace {

// The melee swing of a rider (its model below the rider) and of a monster, each an animation state
// that advances `perFrame` of its length every frame and carries the melee behaviour, with the
// phase sequence offering the boss duel.
struct MeleeTest : ::testing::Test {
    Engine::Scene scene;
    Engine::MemorySettings settings;
    LevelSequence* sequence = nullptr;
    LevelBossPhase* boss = nullptr;
    Character* rider = nullptr;
    Engine::Animator* riderPose = nullptr;
    // One entry per blow in the order they land, true when the player struck it.
    std::vector<bool> blows;

    MeleeTest() {
        scene.SetSettings(&settings);
        Engine::SceneObject& phases = scene.CreateObject("Phases");
        auto& main = phases.AddComponent<MainPhase>();
        boss = &phases.AddComponent<LevelBossPhase>();
        sequence = &phases.AddComponent<LevelSequence>();
        sequence->SetPhases({Engine::Ref<Phase>(&main), Engine::Ref<Phase>(boss)});
        boss->OnBlow().Add([this](bool fromPlayer, int) { blows.push_back(fromPlayer); });

        Engine::SceneObject& fighter = scene.CreateObject("Rider");
        riderPose = &fighter.AddComponent<Engine::Animator>();
        fighter.AddComponent<CharacterAnimator>();
        rider = &fighter.AddComponent<Character>();
    }

    // The state's length follows from the share played per frame: 0.1 gives 1/6 second, a loop of
    // 10 frames, while 0.6 gives a loop of under two frames. perFrame must be above 0.
    static std::shared_ptr<const Engine::AnimatorController> Swing(float perFrame) {
        Engine::AnimatorControllerDesc desc;
        desc.name = "Melee";
        Engine::AnimatorStateDesc attack;
        attack.name = "Attack";
        // Looping lets the tests check that a hit lands once per entry into the state and not once
        // per pass.
        attack.loop = true;
        attack.length = kStep / perFrame;
        attack.behaviours.push_back([] { return std::make_unique<MeleeAttackBehaviourState>(); });
        desc.states.push_back(std::move(attack));
        return Engine::AnimatorController::Build(std::move(desc));
    }
    // The parent decides whose swing it is. Below the rider it counts as the player's; with a null
    // parent it stands alone and counts as the monster's.
    Engine::Animator& Model(Engine::SceneObject* parent, float perFrame) {
        Engine::SceneObject& model = scene.CreateObject("Model", parent);
        return model.AddComponent<Engine::Animator>(Swing(perFrame));
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(kStep);
    }
};

} // namespace

TEST_F(MeleeTest, ASwingLandsOneBlowInTheDuelAndSendsTheRiderBackToIdle) {
    struct Case {
        const char* what;
        bool onRider;
        bool inDuel;
        float perFrame;
        bool riding;
        std::vector<bool> blows;
        int pose; // the rider's pose after the swing
    };
    // The rider's pose returns to 200 when riding and to 1 on foot. The monster's swing leaves it
    // at the preset -1. Outside the duel no blow lands, but the rider still goes back to idle.
    const Case table[] = {
        {"rider, small steps", true, true, 0.05f, true, {true}, 200},
        {"rider, one step jumps past the hit", true, true, 0.6f, true, {true}, 200},
        {"rider on foot", true, true, 0.1f, false, {true}, 1},
        {"monster", false, true, 0.1f, true, {false}, -1},
        {"outside the duel", true, false, 0.1f, true, {}, 200},
    };
    scene.Start();
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        blows.clear();
        // Passing through the main phase first leaves the duel of the previous case, so each duel
        // case enters it anew and the last case really runs outside it.
        sequence->SetState<MainPhase>();
        if (c.inDuel) sequence->SetState<LevelBossPhase>();
        rider->IsRidingMonster = c.riding;
        riderPose->SetInteger(CharacterAnimator::TRIGGER, -1);
        Engine::Animator& swing = Model(c.onRider ? &rider->Object() : nullptr, c.perFrame);
        // At 0.1 per frame this is 15 loops, and at 0.6 it is 90, so a blow on each loop would
        // show up clearly.
        Steps(150); // the looping state runs on for well over two seconds
        EXPECT_EQ(blows, c.blows) << "one blow per entry, none on later loops";
        EXPECT_EQ(riderPose->GetInteger(CharacterAnimator::TRIGGER), c.pose);
        // A swing that stayed active would go on playing through the next cases beside their own.
        swing.Object().SetActive(false);
    }
}

TEST_F(MeleeTest, EnteringTheSwingAgainLandsANewBlow) {
    scene.Start();
    sequence->SetState<LevelBossPhase>();
    Engine::Animator& swing = Model(&rider->Object(), 0.1f);
    // These 60 frames are six loops with one blow. Playing the state again counts as a new entry,
    // so the next six loops add exactly one more.
    Steps(60);
    swing.Play("Attack");
    Steps(60);
    EXPECT_EQ(blows, (std::vector<bool>{true, true}));
}
