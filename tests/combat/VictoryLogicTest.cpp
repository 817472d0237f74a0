/*
 * Plays an encounter through the FightScene fixture until the monster dies and checks what each
 * kind of victory leads to: the state the rider enters, the victory count, the pooled bullets and
 * who the current rider is. The fight tests call Start, RideToEncounter and FightUntilMonsterDies
 * in that order, then look at the state reached before stepping on. Delays are measured in fixed
 * steps, 60 to the second, with one check just before the moment is due and one just after. The
 * last test has no fight and drives the victory state directly through Victory and Idle.
 */
#include "combat/FightScene.h"

#include <cmath>
#include <glm/geometric.hpp>

using namespace CombatTesting;

TEST_F(FightScene, TapVictoryCountsTheWinAndSendsTheRiderToTheTapRoad) {
    EncounterOptions options;
    options.victory = VictoryKind::Tap;
    Start(options);
    RideToEncounter();
    FightUntilMonsterDies();
    EXPECT_EQ(victories, 1);
    EXPECT_TRUE(In<TapState>());
    EXPECT_FALSE(Fighting().Fighting);
    EXPECT_EQ(ObjectPools::Of(scene).Get(riderBullet).HandedOutCount(), 0u);
}

TEST_F(FightScene, JumpingOnTheBeatenMonsterMakesItTheRiderWithTheOldHitPoints) {
    EncounterOptions options;
    options.victory = VictoryKind::TakeControl;
    Start(options);
    RideToEncounter();
    FightUntilMonsterDies();
    // The old rider needs its own pointer because the fixture's rider is reassigned further down,
    // and its hit points are copied here, before the switch sends it back to its pool.
    Switchable* old = rider;
    const int hitPoints = old->GetHealth()->Current();
    // Without lost hit points, the later comparison could not tell a value carried over from the
    // new rider's own default.
    ASSERT_LT(hitPoints, 30) << "the monster hit the rider at least once";
    EXPECT_EQ(victories, 0) << "taking control is not counted as a victory";
    EXPECT_TRUE(In<IdleState>());

    Engine::SceneObject* body = old->Object().Find("Body");
    ASSERT_NE(body, nullptr);
    const glm::vec3 bodyRest = body->LocalPosition();
    const glm::vec3 riderAt = old->Object().Position();
    const glm::vec3 monsterAt = monster->Object().Position();
    const float apart = glm::length(body->Position() - monsterAt);
    Steps(21); // 0.35 s
    EXPECT_EQ(Fighter().GetCharacterAnimator()->GetAnimator()->GetInteger("pose"), 9999);
    EXPECT_EQ(roster->Current(), old);
    // Half way through the wait the rider is in the air on its way to the monster; only its body
    // moves, the rider (and its colliders) stays.
    Steps(45);
    // More than 30 percent of the starting distance must be behind the body after 45 of the 90
    // steps, so a body that waits and then snaps to the monster fails here.
    EXPECT_LT(glm::length(body->Position() - monsterAt), 0.7f * apart) << "on its way to the monster";
    EXPECT_GT(body->Position().y, riderAt.y + bodyRest.y + 1.0f) << "in the air";
    EXPECT_LT(glm::length(old->Object().Position() - riderAt), 1e-4f) << "the rider itself stays";
    // 45 + 44 makes 89 of the 90 steps in 1.5 s, so the landing is measured one step before the
    // riders are exchanged and the body is put back in its place.
    Steps(44);
    EXPECT_LT(glm::length(body->Position() - (monsterAt + bodyRest)), 0.3f) << "landed on the monster";
    Steps(1); // 1.5 s after the jump
    Switchable* taken = roster->Current();
    ASSERT_NE(taken, old);
    EXPECT_EQ(taken->Object().TemplateId(), rideableTemplate.Id());
    EXPECT_EQ(taken->GetHealth()->Current(), hitPoints) << "the old rider's hit points, not the default";
    EXPECT_FALSE(old->Object().ActiveSelf()) << "the old rider went back to its pool";
    EXPECT_FALSE(visuals->ActiveSelf()) << "the encounter is hidden";
    EXPECT_EQ(body->LocalPosition(), bodyRest) << "the pooled rider's body is back in its place";
    EXPECT_NEAR(taken->Object().Position().z, monsterAt.z, 0.5f) << "where the monster stood";
    // From here on the old rider is inactive, so the fixture must point at the new one before its
    // state is looked at.
    rider = taken;
    Steps(61);
    EXPECT_TRUE(In<MovementState>()) << "rides on after its own delay";
}

TEST_F(FightScene, CaptureWithoutWaitFliesTheIconAndRidesOnAtOnce) {
    EncounterOptions options;
    options.victory = VictoryKind::Capture;
    options.notDefaultWait = 0.0f;
    Start(options);
    struct Capture {
        TypeMonster type;
        glm::vec3 at;
        std::shared_ptr<Unlockable> unlockable;
    };
    std::vector<Capture> captured;
    // Declared after the vector its callback writes to, so it is destroyed first, while that
    // vector still exists.
    Engine::ScopedSubscription<TypeMonster, const glm::vec3&, const std::shared_ptr<Unlockable>&> listen{
        TakeControlMonsterVictoryLogic::OnCaptured(),
        TakeControlMonsterVictoryLogic::OnCaptured().Add(
            [&](TypeMonster type, const glm::vec3& at, const std::shared_ptr<Unlockable>& unlockable) {
                // The position arrives by reference and is copied into the struct, so it can still
                // be compared once the event is over.
                captured.push_back({type, at, unlockable});
            })};
    RideToEncounter();
    FightUntilMonsterDies();
    // A failed count has to end the test, since the lines below index the first element.
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_EQ(captured[0].type, TypeMonster::Golem);
    EXPECT_NEAR(glm::length(captured[0].at - capturePoint->Position()), 0.0f, 1e-4f);
    ASSERT_TRUE(captured[0].unlockable) << "the collector learns what was captured";
    EXPECT_EQ(captured[0].unlockable, response->GetUnlockable());
    EXPECT_TRUE(In<MovementState>()) << "no idle in between";
    EXPECT_EQ(ObjectPools::Of(scene).Get(captureBullet).HandedOutCount(), 1u) << "the capture shot";
    EXPECT_EQ(victories, 0);
}

TEST_F(FightScene, CaptureWithAWaitIdlesUntilTheCaptureFinishes) {
    EncounterOptions options;
    options.victory = VictoryKind::Capture;
    Start(options);
    int captured = 0;
    Engine::ScopedSubscription<TypeMonster, const glm::vec3&, const std::shared_ptr<Unlockable>&> listen{
        TakeControlMonsterVictoryLogic::OnCaptured(),
        TakeControlMonsterVictoryLogic::OnCaptured().Add(
            [&](TypeMonster, const glm::vec3&, const std::shared_ptr<Unlockable>&) { ++captured; })};
    RideToEncounter();
    FightUntilMonsterDies();
    EXPECT_TRUE(In<IdleState>());
    // 2.3 s is 138 steps: after 137 the capture must still be pending, and after 139 it must be
    // done.
    Steps(137);
    EXPECT_EQ(captured, 0);
    Steps(2); // 2.3 s
    EXPECT_EQ(captured, 1);
    EXPECT_TRUE(In<MovementState>());
}

TEST_F(FightScene, BossVictoryCelebratesWithoutOrbitAndGoesToTheVictoryPhase) {
    EncounterOptions options;
    options.victory = VictoryKind::Boss;
    Start(options);
    int started = 0, spins = 0;
    Engine::ScopedSubscription<> listen{VictoryState::OnStartedGlobal(),
                                        VictoryState::OnStartedGlobal().Add([&] { ++started; })};
    Fighter().GetVictoryState()->OnSpin().Add([&] { ++spins; });
    RideToEncounter();
    FightUntilMonsterDies();
    EXPECT_EQ(victories, 1);
    EXPECT_TRUE(In<IdleState>());
    // 2 s is 120 steps, so 119 falls just short of the celebration and the next two steps pass it.
    Steps(119);
    EXPECT_EQ(started, 0);
    Steps(2); // 2 s
    EXPECT_TRUE(In<VictoryState>());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(spins, 0) << "the boss victory does not orbit";
    EXPECT_NE(camera->State, CameraState::FollowTransform);
    EXPECT_EQ(Entered<VictoryPhase>(), 1);
    const int pose = Fighter().GetCharacterAnimator()->GetAnimator()->GetInteger("pose");
    // Either pose is accepted, so the test does not depend on which of the two was picked.
    EXPECT_TRUE(pose == 3 || pose == 8);
}

TEST_F(FightScene, VictoryStateOrbitsTheCameraAndTransitionsOnlyWhenAsked) {
    Start();
    int spins = 0, ended = 0;
    Engine::ScopedSubscription<> listen{VictoryState::OnEndGlobal(),
                                        VictoryState::OnEndGlobal().Add([&] { ++ended; })};
    VictoryState& victory = *Fighter().GetVictoryState();
    victory.OnSpin().Add([&] { ++spins; });
    ASSERT_EQ(victory.SpinPoint()->Parent(), &Fighter().Object());
    EXPECT_EQ(victory.CameraFollow()->LocalPosition(), glm::vec3(0, 5, 15));

    // The second argument asks for the move to the victory phase; with false the celebration
    // starts and the phase count stays at 0.
    Fighter().Victory(true, false);
    EXPECT_EQ(spins, 1);
    EXPECT_EQ(camera->State, CameraState::FollowTransform);
    EXPECT_EQ(Entered<VictoryPhase>(), 0) << "no transition asked";
    Steps(60);
    // One second at 60 degrees per second; the mount looks at the spin point.
    const glm::vec3 mount = victory.CameraFollow()->Position() - victory.SpinPoint()->Position();
    // The angle is taken around the vertical axis and ignores height. From the starting offset (0,
    // 5, 15) it is 0; after 60 degrees x is about 13.0 and z is 7.5, which gives 60 again.
    EXPECT_NEAR(glm::degrees(std::atan2(mount.x, mount.z)), 60.0f, 0.5f);
    const glm::vec3 look =
        glm::normalize(victory.SpinPoint()->Position() - victory.CameraFollow()->Position());
    EXPECT_NEAR(glm::length(victory.CameraFollow()->Forward() - look), 0.0f, 1e-3f);

    // This call does ask for the transition, so a phase count still at 0 shows that the whole call
    // was ignored, not just its orbit.
    Fighter().Victory(true, true);
    EXPECT_EQ(spins, 1) << "a second victory while celebrating does nothing";
    EXPECT_EQ(Entered<VictoryPhase>(), 0);
    Fighter().Idle();
    EXPECT_EQ(ended, 1);
}
