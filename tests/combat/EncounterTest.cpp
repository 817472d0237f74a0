/*
 * Plays whole fights between a rider and a monster, from riding into the encounter to the death of
 * either side, and checks shots, hits, phases and steering. Start builds and starts the scene with
 * a rider in it; tests that have to change something before the start call Build first.
 * RideToEncounter then brings the rider to the encounter, whose begin starts a delay before either
 * side fires. The fixture records shots, delays, victories and failures as steps pass, and the
 * first entries of riderShots and monsterShots are frames counted from the begin.
 */
#include "combat/FightScene.h"

#include <string>

using namespace CombatTesting;

namespace {

// At 60 frames a second the cases read 90 frames for 1.5 s and 150 for 2.5 s; presentation mode
// waits 18 frames, 0.3 s, and announces no delay.
struct DelayCase {
    const char* name;
    bool unlocked;
    bool cpi;
    int frames;                // from the begin to the first shot of each side
    std::vector<float> delays; // what OnDelay announced
    int newMonster;            // "new" effects raised
};

class StartDelay : public FightScene, public ::testing::WithParamInterface<DelayCase> {};

} // namespace

TEST_P(StartDelay, BothSidesOpenFireAfterTheEncountersDelay) {
    const DelayCase& c = GetParam();
    EncounterOptions options;
    options.unlocked = c.unlocked;
    options.cpi = c.cpi;
    Start(options);
    RideToEncounter();
    // Five spare frames past the expected first shot, so a slightly late one fails on its frame
    // number and not on an empty list.
    Steps(c.frames + 5);
    ASSERT_FALSE(riderShots.empty());
    ASSERT_FALSE(monsterShots.empty());
    EXPECT_EQ(riderShots.front(), c.frames);
    EXPECT_EQ(monsterShots.front(), c.frames);
    EXPECT_EQ(delays, c.delays);
    EXPECT_EQ(newMonster, c.newMonster);
    EXPECT_TRUE(visuals->ActiveSelf());
    EXPECT_TRUE(In<FightingState>());
    EXPECT_TRUE(Fighting().Fighting);
}

INSTANTIATE_TEST_SUITE_P(Encounter, StartDelay,
                         ::testing::Values(DelayCase{"Unlocked", true, false, 90, {1.5f}, 0},
                                           DelayCase{"Locked", false, false, 150, {2.5f}, 1},
                                           DelayCase{"Presentation", false, true, 18, {}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FightScene, EncounterStaysHiddenUntilBegunAndTheDetectorFindsOneRiderOnce) {
    Build();
    // Something without a rider crosses the detector first: it is ignored and uses nothing up.
    Engine::SceneObject& crate = scene.CreateObject("Crate");
    crate.SetPosition({0, 0, -50});
    crate.AddComponent<Engine::Collider>(Engine::ColliderShape::Sphere(0.5f));
    scene.Start();
    EXPECT_FALSE(visuals->ActiveSelf());
    crate.SetPosition({0, 1, 15});
    Steps(2);
    EXPECT_LT(beganAt, 0);
    EXPECT_FALSE(encounter->Detector()->Encountered());

    rider = ObjectPools::Of(scene).Take<Switchable>(riderTemplate);
    roster->Set(*rider, glm::vec3(0.0f), false, true);
    rider->Initialize(path, -2.0f, 2.0f);
    RideToEncounter();
    EXPECT_EQ(encounter->Detector()->Found(), &Fighter());
    EXPECT_EQ(encounter->GetCharacter(), &Fighter());

    // A second rider entering (the rider after a swap) does not begin the encounter again.
    const int began = beganAt;
    // Taken from the pool without the roster, so the first rider stays in play while this one
    // enters the detector's space.
    Switchable* second = ObjectPools::Of(scene).Take<Switchable>(riderTemplate);
    second->Object().SetPosition({0, 0, 15});
    Steps(3);
    EXPECT_EQ(beganAt, began);
    EXPECT_EQ(encounter->Detector()->Found(), &Fighter());
}

TEST_F(FightScene, LabelNumbersTheEncounterAndMarksAMonsterNotYetUnlocked) {
    struct Case {
        bool unlocked;
        bool labelActive;
        std::string text;
    };
    // With the label inactive its text must stay as it was, while Unlocked and the poles still
    // follow the unlockable.
    const Case cases[] = {{true, true, "3/7"}, {false, true, "NEW! 3/7"}, {false, false, "untouched"}};
    Build();
    Engine::SceneObject& oldPole = scene.CreateObject("Old pole");
    Engine::SceneObject& newPole = scene.CreateObject("New pole");
    monster->SetOldPole(&oldPole);
    monster->SetNewPole(&newPole);
    scene.Start();
    for (const Case& c : cases) {
        label->text = "untouched";
        label->Object().SetActive(c.labelActive);
        response->SetUnlockable(BoundUnlockable(settings, c.unlocked ? "Collected" : "New", c.unlocked));
        encounter->UpdateLabel(3, 7);
        EXPECT_EQ(label->text, c.text);
        EXPECT_EQ(encounter->Unlocked, c.unlocked) << "updated even without a label";
        EXPECT_EQ(oldPole.ActiveSelf(), c.unlocked);
        EXPECT_EQ(newPole.ActiveSelf(), !c.unlocked);
    }
}

TEST_F(FightScene, PresentationModeShowsTheEncounterAtOnceWithoutItsLabel) {
    EncounterOptions options;
    options.cpi = true;
    Build(options);
    scene.Start();
    EXPECT_TRUE(visuals->ActiveSelf());
    EXPECT_FALSE(label->Object().ActiveSelf());
}

TEST_F(FightScene, MonsterDeathWinsTheFightAndTheRiderRidesOn) {
    Start();
    // Each entry is the damage of one hit, not the hit points left, as the expected 10s and 5s
    // show.
    std::vector<int> riderHits, monsterHits;
    Fighter().GetDamageable()->OnDamaged().Add([&](Damageable& d) { riderHits.push_back(d.Current()); });
    RideToEncounter();
    monster->GetDamageable()->OnDamaged().Add([&](Damageable& d) { monsterHits.push_back(d.Current()); });
    FightUntilMonsterDies();
    EXPECT_EQ(victories, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(In<MovementState>());
    EXPECT_FALSE(Fighting().Fighting);
    EXPECT_FALSE(Fighter().GetEquipment()->Firing()) << "leaving the state stops the weapon";
    EXPECT_FALSE(Fighter().GetCharacterAnimator()->GetAnimator()->GetBool("shooting"));
    EXPECT_FALSE(monster->GetEquipment()->Firing());
    // The fight's end also calls back the bullets still in the air, so neither pool has one handed
    // out.
    EXPECT_EQ(ObjectPools::Of(scene).Get(riderBullet).HandedOutCount(), 0u) << "every bullet returned";
    EXPECT_EQ(ObjectPools::Of(scene).Get(monsterBullet).HandedOutCount(), 0u) << "also those in flight";
    // Each side is hurt only by the other's bullets.
    EXPECT_EQ(monsterHits, (std::vector<int>{10, 10, 10}));
    ASSERT_FALSE(riderHits.empty());
    // How many hits land is left open; each must be worth 5, and together they must account for
    // the rider's loss from 30.
    EXPECT_EQ(riderHits, std::vector<int>(riderHits.size(), 5));
    EXPECT_EQ(Fighter().GetHealth()->Current(), 30 - 5 * static_cast<int>(riderHits.size()));
}

TEST_F(FightScene, RiderDeathFailsTheEncounterAndAReviveResumesTheFight) {
    Start();
    Fighter().GetHealth()->SetHealth(5); // one monster hit is fatal
    RideToEncounter();
    // At most 300 steps, or 5 s, so a rider that never dies fails the next check rather than
    // looping for ever.
    for (int i = 0; i < 300 && failures == 0; ++i)
        Steps(1);
    ASSERT_EQ(failures, 1);
    EXPECT_TRUE(In<DyingState>());
    EXPECT_TRUE(Fighting().Fighting) << "kept for the revive";
    EXPECT_FALSE(monster->GetEquipment()->Firing()) << "the monster stops";
    Steps(20);
    EXPECT_EQ(Entered<DefeatPhase>(), 1) << "the dying state hands over to the defeat";

    // The revive goes back to the main phase, then restores the hit points.
    const int firstBegin = beganAt;
    // The order matters: entering the main phase makes the rider Move while it still has no hit
    // points and its Fighting flag is set, which is what begins the encounter again. With the hit
    // points restored first, it would count as alive and ride on.
    sequence->SetState<MainPhase>();
    Fighter().GetHealth()->SetDefault();
    EXPECT_GT(beganAt, firstBegin) << "the encounter is begun again";
    EXPECT_TRUE(In<FightingState>());
    riderShots.clear();
    monsterShots.clear();
    // The 90-frame delay runs again; the five frames beyond it are room for one shot a side.
    Steps(95);
    EXPECT_EQ(riderShots.size(), 1u) << "shooting again after the start delay";
    EXPECT_EQ(monsterShots.size(), 1u);
    FightUntilMonsterDies();
    EXPECT_EQ(victories, 1);
    EXPECT_TRUE(In<MovementState>());
}

TEST_F(FightScene, TapBattleFiresOneShotPerTapOnceTheDelayHasPassed) {
    EncounterOptions options;
    options.camera = CameraState::EnemyTap;
    Build(options);
    // Four taps at 10 a hit take 40 of the 100. It is set between Build and Start so the scene
    // starts with it.
    monsterHealth->SetDefaultHealth(100); // outlives every tap of the test
    Start(options, false);
    int tapFights = 0;
    // A wrong monster adds 100, so a total of 1 means one announcement with the right one.
    Fighting().OnTapFightBegin().Add([&](Monster* m) { tapFights += m == monster ? 1 : 100; });
    RideToEncounter();
    const float side = Fighter().GetMover()->SideDistance;
    for (int i = 0; i < 3; ++i)
        Tap(); // during the delay
    EXPECT_TRUE(riderShots.empty()) << "taps before the start fire nothing";
    Steps(90);
    EXPECT_EQ(tapFights, 1);
    for (int i = 0; i < 4; ++i)
        Tap();
    EXPECT_EQ(riderShots.size(), 4u) << "one bullet per tap";
    EXPECT_FALSE(Fighter().GetEquipment()->Firing()) << "the weapon routine never starts";

    // A drag steers in a normal fight; here it does not.
    scene.GetInput().FeedPointerButton(0, true, {100, 100});
    // The press comes a step before the moves, then the pointer goes 20 right in each of ten
    // steps, 200 in all.
    Steps(1);
    for (int i = 0; i < 10; ++i) {
        scene.GetInput().FeedPointer({100.0f + 20.0f * static_cast<float>(i + 1), 100});
        Steps(1);
    }
    EXPECT_EQ(Fighter().GetMover()->SideDistance, side);
}

TEST_F(FightScene, RiderSteersSidewaysWhileFightingAndItsBodyFacesTheMonster) {
    Start();
    RideToEncounter();
    const float side = Fighter().GetMover()->SideDistance;
    scene.GetInput().FeedPointerButton(0, true, {100, 100});
    Steps(1);
    for (int i = 0; i < 10; ++i) {
        scene.GetInput().FeedPointer({100.0f + 20.0f * static_cast<float>(i + 1), 100});
        Steps(1);
    }
    EXPECT_NE(Fighter().GetMover()->SideDistance, side);

    // The body looks at the monster across the ground, then takes the two quarter turns about up.
    Engine::SceneObject* body = Fighter().Object().Find("Body");
    const Engine::SceneObject* barrel = Fighter().Object().Find("Barrel");
    // Measured from the barrel and not from the rider's origin; the height is dropped, which keeps
    // the direction in the ground plane.
    glm::vec3 toMonster = monster->Object().Position() - barrel->Position();
    toMonster.y = 0;
    const glm::vec3 facing =
        glm::angleAxis(glm::radians(-180.0f), glm::vec3(0, 1, 0)) * glm::normalize(toMonster);
    EXPECT_NEAR(glm::length(body->Forward() - facing), 0.0f, 1e-3f);
}

TEST_F(FightScene, FightFilmedFromTheTapRoadDoesNotTurnTheBody) {
    EncounterOptions options;
    options.camera = CameraState::TapRoad;
    Start(options);
    Engine::SceneObject* body = Fighter().Object().Find("Body");
    const glm::quat before = body->Rotation();
    RideToEncounter();
    Steps(10);
    // Forward directions are compared, since two quaternions of opposite sign stand for the same
    // rotation.
    EXPECT_NEAR(glm::length(body->Forward() - before * glm::vec3(0, 0, 1)), 0.0f, 1e-4f);
}
