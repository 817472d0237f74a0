/*
 * Drives a rider through its character facade and checks the state it enters, the animator pose,
 * hit points, camera, path walker and level phase that follow. Most tests call Start, which leaves
 * a fighter in play as rider; those that need to add objects or listeners first call Build and
 * scene.Start themselves and then Place a fighter. Time moves only through Steps and Seconds, at
 * 60 steps a second, so delays are tested by stopping just short of them and then stepping just
 * past. Place also swaps fighters, sending the one in play back to its pool.
 */
#include "RiderScene.h"
#include "combat/DefaultMonster.h"
#include "combat/MonsterEncounter.h"
#include "flow/LogCapture.h"

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

using namespace RiderTesting;

namespace {

struct Entered {
    const char* operation;
    std::function<void(Character&)> call;
    std::type_index state;
    int pose; // -1: not checked
};

} // namespace

// Which state each facade operation enters, and what that state does when it starts.
TEST_F(RiderScene, EachOperationEntersItsStateByType) {
    Start();
    const std::vector<Entered> table = {
        {"Idle", [](Character& c) { c.Idle(); }, typeid(IdleState), 200},
        {"Move", [](Character& c) { c.Move(); }, typeid(MovementState), -1},
        {"Fight", [](Character& c) { c.Fight(nullptr, 1.0f, {}, CameraState::Battle); },
         typeid(FightingState), 200},
        {"Die", [](Character& c) { c.Die(); }, typeid(DyingState), 203},
        {"Victory", [](Character& c) { c.Victory(false, false); }, typeid(VictoryState), -1},
        {"LevelBoss", [](Character& c) { c.LevelBoss(); }, typeid(LevelBossState), -1},
        {"Tap", [](Character& c) { c.Tap(); }, typeid(TapState), -1},
        {"Reset", [](Character& c) { c.Reset(); }, typeid(IdleState), 200},
    };
    for (const Entered& e : table) {
        SCOPED_TRACE(e.operation);
        // Every row starts from idle, so its outcome does not depend on the row before.
        rider.character->Idle();
        // None of the expected poses is -7, so the pose checked below must have been written by
        // the operation itself. It matters most for Idle and Reset, which are called on a fighter
        // already idle and still have to set 200.
        rider.animator->SetInteger(CharacterAnimator::TRIGGER, -7);
        e.call(*rider.character);
        const State* current = rider.character->GetStates()->Current();
        // Stops the test here on null, since typeid of a dereferenced null pointer throws.
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(std::type_index(typeid(*current)), e.state);
        if (e.pose >= 0) {
            EXPECT_EQ(rider.Pose(), e.pose);
        }
    }
    // Only the LevelBoss row may raise this count, and entering the state raises it once.
    EXPECT_EQ(rider.character->LevelBossCalls(), 1);
}

TEST_F(RiderScene, RidingRunsTheWalkerAndFilmsTheRideLeavingItPausesIt) {
    Start();
    camera->SetState(CameraState::Start);
    Engine::PathWalker* walker = rider.mover->Walker();
    rider.character->Move();
    EXPECT_EQ(camera->State, CameraState::Default);
    EXPECT_FALSE(walker->Paused);
    EXPECT_FLOAT_EQ(walker->speed, rider.mover->ForwardSpeed());
    Seconds(1.0f);
    EXPECT_NEAR(walker->GetPosition().z, 5.0f, 0.1f) << "five units a second along the path";
    rider.character->Idle();
    EXPECT_TRUE(walker->Paused);
    // Remembered after the pause, so another second of steps must leave it unchanged.
    const float z = walker->GetPosition().z;
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(walker->GetPosition().z, z);
}

// The level's phases reach the fighter through the subscriptions Initialize makes: the build's end
// resets it, the main phase's begin lets it ride, its death makes it die. A fighter back in its
// pool hears none of them.
TEST_F(RiderScene, LevelPhasesAndDeathReachOnlyTheFighterInPlay) {
    Start();
    // Seven is neither zero nor the default, so the 30 read after the build ends proves a reset.
    rider.health->SetHealth(7);
    sequence->SetState<MainPhase>();
    EXPECT_TRUE(rider.In<MovementState>());
    builder->End();
    EXPECT_TRUE(rider.In<IdleState>());
    EXPECT_EQ(rider.health->Current(), 30);
    rider.health->SetHealth(0);
    EXPECT_TRUE(rider.In<DyingState>());

    const Rider next = Place(bigTemplate);
    EXPECT_FALSE(rider.switchable->Object().ActiveSelf());
    // Called on the pooled fighter directly, this puts it back to full hit points and idle, so
    // that any reaction to the phase or the death below would show as a change of state.
    rider.health->SetDefault();
    rider.character->Idle();
    sequence->SetState<MainPhase>();
    rider.health->SetHealth(0);
    EXPECT_TRUE(rider.In<IdleState>()) << "the pooled fighter neither rides nor dies";
    EXPECT_TRUE(next.In<MovementState>());
}

TEST_F(RiderScene, RiderDeathGoesThroughTheDyingStateToTheDefeatPhase) {
    Start();
    rider.character->Move();
    rider.damageable->Damage(30, rider.character->Object().Position());
    EXPECT_TRUE(rider.death->Dead());
    EXPECT_TRUE(rider.In<DyingState>());
    EXPECT_EQ(rider.Pose(), 203);
    EXPECT_TRUE(rider.dying->IsPlaying());
    // The delay is a quarter of a second, 15 steps: after 14 the defeat must not have come, after
    // 16 it must.
    Steps(14);
    EXPECT_FALSE(PhaseIs<DefeatPhase>());
    Steps(2);
    EXPECT_TRUE(PhaseIs<DefeatPhase>()) << "a quarter of a second after the death";

    rider.character->Idle();
    EXPECT_FALSE(rider.dying->IsPlaying());
    EXPECT_EQ(rider.dying->ParticleCount(), 0u) << "the dying effect is cleared";
}

TEST_F(RiderScene, AFighterThatLeavesTheDyingStateInTimeIsNotDefeated) {
    Start();
    sequence->SetState<MainPhase>();
    rider.character->Die();
    // Six steps are 0.1 s, short of the quarter second. The full second that follows would let a
    // defeat still pending come through.
    Steps(6);
    builder->End(); // a rebuilt level resets the fighter
    Seconds(1.0f);
    EXPECT_TRUE(PhaseIs<MainPhase>());
    EXPECT_TRUE(rider.In<IdleState>());
}

namespace {

// The state of a fight just before Move: withEncounter false clears the fighting state's Enemy,
// and begunAgain is the expected outcome.
struct MoveCase {
    const char* name;
    bool dead;
    bool fighting;
    bool withEncounter;
    bool begunAgain;
};

class RiderMove : public RiderScene, public ::testing::WithParamInterface<MoveCase> {};

} // namespace

// Move lets the fighter ride on, except that a dead fighter still in its fight (a revive, which
// switches back to the main phase before it restores the hit points) begins that fight again.
TEST_P(RiderMove, RidesOnUnlessARevivedFighterResumesItsFight) {
    const MoveCase& c = GetParam();
    Build();
    Engine::SceneObject& spot = scene.CreateObject("Encounter");
    spot.SetPosition({0, 0, 20});
    auto& encounter = spot.AddComponent<MonsterEncounter>();
    Engine::SceneObject& body = scene.CreateObject("Monster", &spot);
    body.AddComponent<Health>();
    body.AddComponent<Death>();
    body.AddComponent<Damageable>();
    body.AddComponent<WaitTime>();
    body.AddComponent<Equipment>();
    auto& monster = body.AddComponent<DefaultMonster>();
    encounter.SetEnemy(&monster);
    int begins = 0;
    encounter.OnBegin().Add([&] { ++begins; });
    scene.Start();
    rider = Place(riderTemplate);

    FightingState& fighting = *rider.character->GetFightingState();
    // Begun by a direct call, so begins has to be one before the case alters anything.
    encounter.Begin(*rider.character);
    ASSERT_EQ(begins, 1);
    if (!c.withEncounter) fighting.Enemy = nullptr;
    // The flag is set before the death, so that the fighter dies with the fight in the state the
    // case asks for.
    fighting.Fighting = c.fighting;
    if (c.dead) rider.health->SetHealth(0);

    rider.character->Move();
    EXPECT_EQ(begins, c.begunAgain ? 2 : 1);
    if (c.begunAgain) {
        EXPECT_TRUE(rider.In<FightingState>());
        EXPECT_TRUE(fighting.Fighting);
    } else {
        EXPECT_TRUE(rider.In<MovementState>());
        EXPECT_FALSE(fighting.Fighting);
    }
}

INSTANTIATE_TEST_SUITE_P(Character, RiderMove,
                         ::testing::Values(MoveCase{"AliveInAFight", false, true, true, false},
                                           MoveCase{"DeadNotFighting", true, false, true, false},
                                           MoveCase{"DeadInAFight", true, true, true, true},
                                           MoveCase{"DeadInAFightWhoseMonsterIsGone", true, true, false,
                                                    false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RiderScene, VictoryIsEnteredOnceAndWrittenToTheLog) {
    Start();
    LogCapture log;
    VictoryState& victory = *rider.character->GetVictoryState();
    rider.character->Victory(true, false);
    EXPECT_TRUE(rider.In<VictoryState>());
    EXPECT_EQ(log.Count(spdlog::level::info, "Victory state"), 1u);
    EXPECT_TRUE(victory.RotateCamera);
    EXPECT_FALSE(victory.Transition);
    const int pose = rider.Pose();
    EXPECT_TRUE(pose == 3 || pose == 8);

    // Called while already celebrating, the second Victory changes nothing: its opposite flags are
    // not taken over and no victory phase starts, although it asks for the transition.
    rider.character->Victory(false, true);
    EXPECT_EQ(log.Count(spdlog::level::info, "Victory state"), 1u) << "no second line";
    EXPECT_TRUE(victory.RotateCamera) << "the flags keep their values";
    EXPECT_FALSE(victory.Transition);
    EXPECT_FALSE(PhaseIs<VictoryPhase>());

    // Leaving the state makes the next Victory a new entry, and this one's transition flag moves
    // the level to the victory phase.
    rider.character->Idle();
    rider.character->Victory(false, true);
    EXPECT_TRUE(PhaseIs<VictoryPhase>()) << "a new celebration after leaving the old one";
}

TEST_F(RiderScene, TheFirstFighterOnlyGetsItsDefaultHitPoints) {
    Build();
    scene.Start();
    int updates = 0;
    roster->OnUpdated().Add([&](Switchable&) { ++updates; });
    rider = Place(riderTemplate, true);
    EXPECT_EQ(roster->Current(), rider.switchable);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(rider.health->Current(), 30);
    EXPECT_FALSE(rider.swapParticles->IsPlaying());
    EXPECT_TRUE(rider.switchable->Object().ActiveSelf());
    // Twice the one-second delay after which a swapped-in fighter rides.
    Seconds(2.0f);
    EXPECT_TRUE(rider.In<IdleState>()) << "no delayed ride without a fighter replaced";
}

// The incoming fighter takes over the old one's place, hit points (not its own default) and
// special bullets; the old one goes back to its pool; the camera and the follower switch; after
// its delay the new fighter rides on.
TEST_F(RiderScene, ASwapKeepsHitPointsAndSpecialAmmunition) {
    Start();
    rider.character->Move();
    Seconds(2.0f);
    // Twelve differs from the default hit points, so finding it on the new fighter shows it was
    // carried over.
    rider.health->SetHealth(12);
    rider.ammunition->Add<SuperBullet>(3);
    const glm::vec3 where = rider.character->Object().Position();
    int updates = 0;
    roster->OnUpdated().Add([&](Switchable&) { ++updates; });

    const Rider next = Place(bigTemplate, true);
    EXPECT_EQ(roster->Current(), next.switchable);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(next.health->Current(), 12);
    EXPECT_EQ(next.ammunition->GetPriorityAmount(), 3);
    EXPECT_FALSE(rider.switchable->Object().ActiveSelf()) << "the old fighter is back in its pool";
    EXPECT_TRUE(next.swapParticles->IsPlaying());
    EXPECT_EQ(next.mover->Path(), path);
    EXPECT_NEAR(next.character->Object().Position().z, where.z, 0.1f);
    EXPECT_EQ(camera->CharacterFollowable(), next.switchable->GetFollowable());
    EXPECT_EQ(follower->GetCharacter(), next.character);

    EXPECT_TRUE(next.In<IdleState>());
    // 58 steps are 0.97 s and three more make 1.02 s, so the one-second delay is caught from both
    // sides.
    Steps(58);
    EXPECT_TRUE(next.In<IdleState>());
    Steps(3);
    EXPECT_TRUE(next.In<MovementState>()) << "rides on after its one-second delay";
}

TEST_F(RiderScene, SettingTheCurrentFighterAgainKeepsItInPlay) {
    Start();
    rider.health->SetHealth(9);
    // Setting the same fighter refills it from 9 to the default 30, where a swap to another
    // fighter carries the hit points over.
    roster->Set(*rider.switchable, rider.character->Object().Position(), true, true);
    EXPECT_EQ(roster->Current(), rider.switchable);
    EXPECT_TRUE(rider.switchable->Object().ActiveSelf()) << "not sent to the pool as its own old fighter";
    EXPECT_EQ(rider.health->Current(), 30);
}

TEST_F(RiderScene, AFighterChosenOnTheUnlockScreenTakesTheCameraAndTheFollower) {
    Start();
    // Taken straight from the pool, so the roster first hears of it through SetOld.
    Switchable& chosen = *ObjectPools::Of(scene).Take<Switchable>(bigTemplate);
    roster->SetOld(chosen);
    EXPECT_EQ(roster->Current(), &chosen);
    EXPECT_EQ(camera->CharacterFollowable(), chosen.GetFollowable());
    EXPECT_EQ(follower->GetCharacter(), chosen.GetCharacter());
    Seconds(1.1f);
    EXPECT_TRUE(Rider::Of(chosen).In<MovementState>());
}

TEST_F(RiderScene, AnObstacleHurtsAndSlowsTheFighter) {
    Start();
    rider.character->Move();
    Seconds(0.5f);
    // Five points come off the default 30, and CurrentForwardSpeed ends up equal to the second
    // argument.
    rider.character->Collide(5, 0.4f);
    EXPECT_EQ(rider.health->Current(), 25);
    EXPECT_FLOAT_EQ(rider.mover->CurrentForwardSpeed, 0.4f);
}

TEST_F(RiderScene, AnimatorPosesAndTriggers) {
    Start();
    CharacterAnimator& animator = *rider.character->GetCharacterAnimator();
    animator.GoIdle(true);
    EXPECT_EQ(rider.Pose(), 200);
    animator.GoIdle(false);
    EXPECT_EQ(rider.Pose(), 1);
    rider.character->AttackAnimation(false);
    EXPECT_EQ(rider.Pose(), 16);
    rider.character->JumpAnimation();
    EXPECT_EQ(rider.Pose(), 9999);
    EXPECT_TRUE(rider.animator->IsTriggerSet("jump"));
    animator.Fire();
    EXPECT_TRUE(rider.animator->GetBool("shooting"));
    animator.StopFire();
    EXPECT_FALSE(rider.animator->GetBool("shooting"));
    bool three = false, eight = false;
    // Victory chooses its pose anew on each call. If both were equally likely, 64 calls would miss
    // one of them about once in 2^63 runs.
    for (int i = 0; i < 64; ++i) {
        animator.Victory();
        three |= rider.Pose() == 3;
        eight |= rider.Pose() == 8;
        ASSERT_TRUE(rider.Pose() == 3 || rider.Pose() == 8);
    }
    EXPECT_TRUE(three && eight) << "both victory poses come up";
}

TEST_F(RiderScene, TheTapRunStartsAfterAPauseAndEndsAtTheBoss) {
    Start();
    rider.character->Tap();
    // The pause ends between steps 71 and 73, about 1.2 s in. The run then lasts five seconds,
    // checked at about 4.9 s and 5.1 s.
    Steps(70);
    EXPECT_NE(camera->State, CameraState::TapRoad);
    Steps(3);
    EXPECT_EQ(camera->State, CameraState::TapRoad);
    EXPECT_TRUE(rider.character->GetStates()->Get<TapState>()->Running());
    Seconds(4.9f);
    EXPECT_TRUE(rider.In<TapState>());
    Seconds(0.2f);
    EXPECT_TRUE(rider.In<LevelBossState>()) << "the boss after the five-second run";
}

TEST_F(RiderScene, AFighterTakenOutOfTheTapRunNeverMeetsTheBoss) {
    Start();
    // 0.5 s falls in the pause and 2 s in the run. Eight further seconds exceed pause and run
    // together, about 6.2 s, so a boss still pending would appear; the call count covers both
    // rounds.
    for (float leaveAfter : {0.5f, 2.0f}) { // before the run, and during it
        SCOPED_TRACE(leaveAfter);
        rider.character->Tap();
        Seconds(leaveAfter);
        builder->End(); // a rebuilt level resets the fighter
        Seconds(8.0f);
        EXPECT_TRUE(rider.In<IdleState>());
        EXPECT_EQ(rider.character->LevelBossCalls(), 0);
    }
}
