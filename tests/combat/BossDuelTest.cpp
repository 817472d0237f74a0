/*
 * Plays the boss duel from the ride towards it through to victory, defeat or a revive. The tests
 * drive it by taps, by landing blows through ProcAttackEffect or by setting the duel's health,
 * then advance simulated time and read the phase, the health and the gems. Options are set before
 * the duel starts; the delay and damage ranges are narrowed afterwards, so that random draws do
 * not decide the outcome. After a health change the tests take one step before they look for the
 * result.
 */
#include "BossScene.h"

#include "platform/core/Smoothing.h"
#include "platform/service/AdService.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace BossTesting {

namespace {
// Compares by the distance between the two points, so the tolerance holds for the three axes
// together. Both points are printed, as a failed length alone would not show which axis is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_LE(glm::length(actual - expected), tolerance)
        << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected (" << expected.x
        << ", " << expected.y << ", " << expected.z << ")";
}
} // namespace

// --- reaching the boss

class BossRide : public BossScene, public ::testing::WithParamInterface<bool> {};

TEST_P(BossRide, ALevelIsRiddenToTheBossAndTheRiderWalksUpToIt) {
    options.rotateCamera = GetParam();
    int bossStates = 0;
    // The event is global and outlives this test, while the listener refers to a local counter, so
    // the subscription is tied to the scope and removed with it.
    Engine::ScopedSubscription<> started{LevelBossState::OnStartedGlobal(),
                                         LevelBossState::OnStartedGlobal().Add([&] { ++bossStates; })};
    RideToBoss();
    EXPECT_EQ(bossStates, 1);
    EXPECT_TRUE(sequence->ReachedBoss);
    EXPECT_TRUE(bossPhase->IsMovingInRange());
    EXPECT_FALSE(hint->ActiveSelf()) << "no duel interface during the walk";
    EXPECT_EQ(Boss().GetEncounter()->GetCharacter(), &Fighter());

    // The loop gives up after three seconds, so a walk that never ends fails the check below
    // instead of hanging the test.
    const double walkStart = Now();
    while (bossPhase->IsMovingInRange() && Now() - walkStart < 3.0)
        Steps(1);
    // The end of the walk is seen only at a step, hence a tolerance of two steps around the one
    // second.
    EXPECT_NEAR(Now() - walkStart, 1.0, 2.0 * kStep) << "the walk takes one second";
    // Seven in front of the boss, facing it, idling on its mount.
    ExpectNear(Fighter().Object().Position(), {0, 0, 13}, 1e-4f);
    ExpectNear(Fighter().Object().Forward(), {0, 0, 1}, 1e-4f);
    EXPECT_EQ(Fighter().GetCharacterAnimator()->GetAnimator()->GetInteger("pose"),
              CharacterAnimator::IDLE_RIDING);
    EXPECT_TRUE(hint->ActiveSelf());
    EXPECT_TRUE(playerBar->Showing());
    EXPECT_TRUE(bossBar->Showing());
    EXPECT_EQ(bossPhase->PlayerHealth(), 100);
    EXPECT_EQ(bossPhase->BossHealth(), 100);
}

// Runs the BossRide tests twice, with the camera's circle before the duel switched off and on.
INSTANTIATE_TEST_SUITE_P(CameraCircle, BossRide, ::testing::Bool());

// --- what the camera films

namespace {
// Whether a point is in front of the camera and inside its screen.
bool Films(const Engine::Camera& lens, const glm::vec3& point) {
    // The depth test is needed because a point behind the camera can still project to coordinates
    // within the screen's 1000 by 2000.
    const glm::vec3 screen = lens.WorldToScreenPoint(point);
    return screen.z > 0.0f && screen.x >= 0.0f && screen.x <= 1000.0f && screen.y >= 0.0f &&
           screen.y <= 2000.0f;
}
} // namespace

// The boss's look is hidden until its encounter is met, and no detector meets the boss; the circle
// before the duel ends with the camera in front of the rider, which then walks past it.
TEST_P(BossRide, TheBossStandsInViewAndTheCameraFilmsTheDuelAndTheThrow) {
    options.rotateCamera = GetParam();
    options.visuals = true;
    RideToBoss();
    EXPECT_TRUE(BossMonster().Object().ActiveInHierarchy()) << "the boss waits in view";
    // Where the circle leaves the camera in the game: in front of the rider, looking back at it.
    camera->Object().SetPositionAndRotation({-10, 6, 16}, Engine::LookRotation(glm::vec3(10, -6, -16)));
    // Lets the walk finish, within at most 120 steps; the 1.5 s after it give the camera time to
    // settle on the duel.
    for (int i = 0; i < 120 && bossPhase->IsMovingInRange(); ++i)
        Steps(1);
    Seconds(1.5f);
    const Engine::Camera& lens = *camera->Camera();
    const glm::vec3 up(0, 1, 0);
    // The points checked lie one unit above the positions, at the body and not at the feet.
    EXPECT_TRUE(Films(lens, Fighter().Object().Position() + up)) << "the rider";
    EXPECT_TRUE(Films(lens, BossMonster().Object().Position() + up)) << "the boss";

    bossPhase->SetBossAttackDelayRange({100.0f, 100.0f});
    // Emptying the boss's duel health is a shortcut to a win; the next step notices it and starts
    // the throw.
    ui->SetBossHealth(0);
    Steps(1);
    ASSERT_TRUE(bossPhase->PlayerWon());
    EXPECT_EQ(camera->State, CameraState::FollowTransform);
    Seconds(1.0f);
    const Engine::Ragdoll& ragdoll = *BossMonster().Object().GetComponentInChildren<Engine::Ragdoll>(true);
    // The throw is followed by the ragdoll's first body, because that is what flies and what the
    // camera is aimed at.
    EXPECT_TRUE(Films(lens, ragdoll.FirstBody()->Object().Position())) << "the thrown boss";
}

// --- the rider's taps

TEST_F(BossScene, EverySecondTapStrikesAndTheCountStartsAgain) {
    // The first tap brings the count to 1, the second strikes and puts it back to 0.
    StartDuel();
    Tap();
    EXPECT_EQ(RiderAttacks(), 0) << "a single tap never strikes";
    EXPECT_EQ(bossPhase->TotalTaps(), 1);
    Tap();
    EXPECT_EQ(RiderAttacks(), 1);
    EXPECT_EQ(bossPhase->TotalTaps(), 0);
    EXPECT_EQ(Fighter().GetCharacterAnimator()->GetAnimator()->GetInteger("pose"),
              CharacterAnimator::BOSS_ATTACK);

    // A press held over many frames is one tap.
    scene.GetInput().FeedPointerButton(0, true, {100, 100});
    // Ninety steps with the button down must add only the one tap of the press, which leaves the
    // count at 1 and strikes nothing.
    Steps(90);
    scene.GetInput().FeedPointerButton(0, false, {100, 100});
    Steps(1);
    EXPECT_EQ(RiderAttacks(), 1);
    EXPECT_EQ(bossPhase->TotalTaps(), 1);
}

TEST_F(BossScene, AtMostOneStrikeASecondAndTapsDuringTheCoolDownStillCount) {
    StartDuel();
    Tap();
    Tap();
    ASSERT_EQ(RiderAttacks(), 1);
    // An entry in attacks pairs who struck, true for the rider, with the time of the strike.
    const double first = attacks.back().second;
    // The taps are not lost during the cool-down: four are counted, so the fifth, after it has
    // passed, finds more than the two it needs and strikes at once.
    for (int i = 0; i < 4; ++i)
        Tap();
    EXPECT_EQ(RiderAttacks(), 1) << "four taps inside the cool-down";
    EXPECT_EQ(bossPhase->TotalTaps(), 4);
    Seconds(1.0f);
    EXPECT_EQ(RiderAttacks(), 1) << "the cool-down alone strikes nothing";
    Tap();
    EXPECT_EQ(RiderAttacks(), 2) << "the first tap after the cool-down strikes at once";
    EXPECT_GE(attacks.back().second - first, 1.0);
}

// --- the boss's timer

TEST_F(BossScene, TheBossStrikesOnARandomTimerWithinItsRange) {
    StartDuel();
    const double duelStart = Now();
    // Even if each delay were the longest, 2.4 s, thirty seconds would hold twelve strikes: 12 x
    // 2.4 = 28.8.
    Seconds(30.0f);
    std::vector<double> times;
    for (const auto& [rider, time] : attacks)
        if (!rider) times.push_back(time);
    ASSERT_GE(times.size(), 12u);
    // The first delay may have begun up to one step before the start time was read.
    EXPECT_GE(times.front() - duelStart, 1.7 - kStep);
    std::set<long> distinct;
    for (std::size_t i = 1; i < times.size(); ++i) {
        const double gap = times[i] - times[i - 1];
        EXPECT_GE(gap, 1.7 - 1e-6);
        // A strike can only come on a step, so a gap may run past its drawn delay by as much as
        // one step, never fall short of it.
        EXPECT_LE(gap, 2.4 + kStep + 1e-6);
        // Rounded to milliseconds, so that tiny floating-point differences do not pass for
        // different delays.
        distinct.insert(std::lround(gap * 1000.0));
    }
    EXPECT_GT(distinct.size(), 3u) << "the delays are drawn, not fixed";
    EXPECT_TRUE(BossMonster().GetAnimator()->GetAnimator()->IsTriggerSet(MonsterAnimator::ATTACK_MELEE));
}

// --- landed blows

class BossBlowGuard : public BossScene, public ::testing::WithParamInterface<bool> {};

TEST_P(BossBlowGuard, EachSideLandsAtMostOneBlowPerHalfSecond) {
    const bool fromPlayer = GetParam();
    StartDuel();
    // The upper bound is left out of the draw, so the range 10 to 11 always gives 10 and the
    // expected health can be exact.
    bossPhase->SetBossAttackDamageRange({10, 11});
    bossPhase->SetBossAttackDelayRange({100.0f, 100.0f}); // no boss attacks of its own
    // The test runs once for each side. These two swap the bars with the parameter, so the steps
    // below read the same for the rider's blows and the boss's.
    const auto struck = [&] { return fromPlayer ? bossPhase->BossHealth() : bossPhase->PlayerHealth(); };
    const auto other = [&] { return fromPlayer ? bossPhase->PlayerHealth() : bossPhase->BossHealth(); };

    bossPhase->ProcAttackEffect(fromPlayer);
    EXPECT_EQ(struck(), 90);
    Seconds(0.3f);
    bossPhase->ProcAttackEffect(fromPlayer);
    EXPECT_EQ(struck(), 90) << "a second blow within half a second is ignored";
    bossPhase->ProcAttackEffect(!fromPlayer);
    EXPECT_EQ(other(), 90) << "the other side has its own guard";
    // Now 0.55 s have passed since the first blow but only 0.25 s since the ignored one. That this
    // blow lands, taking 90 to 80, shows that an ignored blow does not start the guard again.
    Seconds(0.25f);
    bossPhase->ProcAttackEffect(fromPlayer);
    EXPECT_EQ(struck(), 80);

    TestLabel& number = fromPlayer ? *playerDamage : *enemyDamage;
    EXPECT_EQ(number.text, "10");
    EXPECT_TRUE(number.Object().ActiveSelf());
    // The words of praise and the boss's flinch belong to the rider's blows only.
    if (fromPlayer) {
        EXPECT_TRUE(feedback->text == "Great!" || feedback->text == "Wow!");
        EXPECT_TRUE(BossMonster().GetAnimator()->GetAnimator()->IsTriggerSet(MonsterAnimator::TAKE_DAMAGE));
    }
    // Each landed blow leaves a hit effect in the level instance, three times its size.
    const Engine::SceneObject* vfx = builder->LevelInstantiated()->Object().Find("HitVfx");
    ASSERT_NE(vfx, nullptr);
    EXPECT_EQ(vfx->LocalScale(), glm::vec3(3.0f));
}

INSTANTIATE_TEST_SUITE_P(Sides, BossBlowGuard, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Rider" : "Boss"; });

TEST_F(BossScene, BlowDamageComesFromTheRangeWithItsUpperBoundLeftOut) {
    StartDuel();
    bossPhase->SetBossAttackDelayRange({100.0f, 100.0f});
    std::set<int> seen;
    // Eighty draws over ten possible values, 20 to 29, are plenty to expect each of them at least
    // once.
    for (int i = 0; i < 80; ++i) {
        bossPhase->ProcAttackEffect(false);
        seen.insert(100 - bossPhase->PlayerHealth());
        // Health is filled up after each blow, so the next damage is again 100 minus what is left,
        // and the duel is never lost on the way.
        ui->SetPlayerHealth(100);
        // Waits out the half-second guard, without which the next blow would be ignored and a
        // damage of 0 recorded.
        Seconds(0.5f);
    }
    EXPECT_EQ(*seen.begin(), 20);
    EXPECT_EQ(*seen.rbegin(), 29);
    EXPECT_EQ(seen.size(), 10u);
}

// --- the outcome

TEST_F(BossScene, ADrawGoesToTheRider) {
    StartDuel();
    ui->SetBossHealth(0);
    ui->SetPlayerHealth(0);
    Steps(1);
    EXPECT_TRUE(bossPhase->HasResolved());
    EXPECT_TRUE(bossPhase->PlayerWon());
    EXPECT_FALSE(FighterIn<DyingState>());
}

TEST_F(BossScene, ALostDuelKillsTheRiderAndLeadsToDefeat) {
    StartDuel();
    // The balance, the collected count and the multiplier all differ from their defaults, so a
    // payout made by mistake would show in the balance.
    gems->SetAndInvoke(50);
    CollectedInLevel().Set(7);
    multiplier.Set(4);
    // Two blows of 60 are needed: the first leaves 40, the second ends the duel. The wait between
    // them lets the guard run out.
    bossPhase->SetBossAttackDamageRange({60, 61});
    bossPhase->SetBossAttackDelayRange({100.0f, 100.0f});
    bossPhase->ProcAttackEffect(false);
    Seconds(0.5f);
    bossPhase->ProcAttackEffect(false);
    Steps(1);
    EXPECT_TRUE(bossPhase->HasResolved());
    EXPECT_FALSE(bossPhase->PlayerWon());
    EXPECT_TRUE(FighterIn<DyingState>());
    EXPECT_FALSE(hint->ActiveSelf());
    // The defeat phase does not begin in the step that resolves the duel, so the rider is seen
    // dying first.
    Seconds(0.3f);
    EXPECT_TRUE(PhaseIs<DefeatPhase>());
    EXPECT_TRUE(defeatScreen->Shown());
    EXPECT_FALSE(playerBar->Showing()) << "the bars hide when the defeat phase begins";
    EXPECT_FALSE(bossBar->Showing());
    // A lost duel pays nothing; the count stays for a revive that may still win.
    EXPECT_EQ(gems->Currency(), 50);
    EXPECT_EQ(CollectedInLevel().Get(), 7);

    // Retrying builds the level again, and its count of collected gems starts again.
    defeatScreen->Retry();
    manager->Begin();
    EXPECT_TRUE(Entered<LevelBuilderPhase>());
    EXPECT_EQ(CollectedInLevel().Get(), 0);
}

TEST_F(BossScene, AReviveReentersTheDuelWithTheBossDamageKept) {
    StartDuel();
    // The same range serves both sides: the rider's one blow takes the boss to 70.
    bossPhase->SetBossAttackDamageRange({30, 31});
    bossPhase->ProcAttackEffect(true);
    ASSERT_EQ(bossPhase->BossHealth(), 70);
    // The rider goes from 100 to 70, 40 and 10, and the fourth blow finishes it.
    for (int i = 0; i < 4; ++i) {
        Seconds(0.5f);
        bossPhase->ProcAttackEffect(false);
    }
    Seconds(0.5f);
    ASSERT_TRUE(PhaseIs<DefeatPhase>());
    // Compared at the end of the test, to show that the revived rider fights from where it fell.
    const glm::vec3 standing = Fighter().Object().Position();

    // The defeat screen's revive for a watched video, once the boss was reached.
    ASSERT_TRUE(sequence->ReachedBoss);
    Engine::AdService::Of(scene).SetPolicy(Engine::AdPolicy::Complete);
    defeatScreen->TryShowAd();
    // The video takes some time to finish, so the wait is by steps, with a limit of 600.
    for (int i = 0; i < 600 && !PhaseIs<LevelBossPhase>(); ++i)
        Steps(1);
    ASSERT_TRUE(PhaseIs<LevelBossPhase>()) << "the video revives into the duel";
    EXPECT_EQ(bossPhase->BossHealth(), 70) << "the boss keeps its damage";
    EXPECT_EQ(bossPhase->PlayerHealth(), 100);
    EXPECT_FALSE(bossPhase->IsMovingInRange()) << "no second walk";
    EXPECT_TRUE(FighterIn<IdleState>());
    EXPECT_EQ(Fighter().GetHealth()->Current(), Fighter().GetHealth()->DefaultHealth());
    EXPECT_TRUE(hint->ActiveSelf());
    EXPECT_TRUE(bossBar->Showing());
    // The delay is drawn again on entering the duel and lies in its normal range, since this test
    // never changed that range.
    EXPECT_GE(bossPhase->CurrentBossAttackDelay(), 1.7f);
    EXPECT_LE(bossPhase->CurrentBossAttackDelay(), 2.4f);

    // Two taps strike at once: the new duel brings over neither a cool-down nor a count of taps
    // that would get in the way.
    Tap();
    Tap();
    EXPECT_EQ(RiderAttacks(), 1) << "the duel goes on";
    ExpectNear(Fighter().Object().Position(), standing, 1e-4f);
}

TEST_F(BossScene, AWonDuelThrowsTheBossDownTheStripAndTheRiderCelebrates) {
    int unlocks = 0;
    Engine::ScopedSubscription<const std::shared_ptr<Unlockable>&> unlocked{
        OnDeathUnlockableResponse::OnUnlocked(),
        OnDeathUnlockableResponse::OnUnlocked().Add([&](const std::shared_ptr<Unlockable>&) { ++unlocks; })};
    StartDuel();
    // The ten gems are already in the balance when the duel begins, and the level's count of ten
    // is only the base for the multiplier.
    gems->SetAndInvoke(10); // the pickups counted each gem once
    CollectedInLevel().Set(10);
    // One blow of 100 empties the boss's health, so the win comes from a real blow and not from
    // setting the bar.
    bossPhase->SetBossAttackDamageRange({100, 101});
    bossPhase->SetBossAttackDelayRange({100.0f, 100.0f});
    bossPhase->ProcAttackEffect(true);
    Steps(1);
    ASSERT_TRUE(bossPhase->PlayerWon());

    Engine::Ragdoll& ragdoll = *BossMonster().Object().GetComponentInChildren<Engine::Ragdoll>(true);
    EXPECT_TRUE(ragdoll.IsRagdollEnabled());
    EXPECT_FALSE(ragdoll.Object().Find("shadow")->ActiveSelf());
    EXPECT_TRUE(windlines->ActiveSelf());
    EXPECT_EQ(camera->State, CameraState::FollowTransform);
    const Engine::SceneObject* follow = BossMonster().Object().Find("EjectFollow");
    ASSERT_NE(follow, nullptr);
    // The camera's target follows the ragdoll's body and not the boss's root object, because the
    // body is what the throw moves.
    EXPECT_EQ(follow->GetComponent<FollowTransform>()->target.Get(), &ragdoll.FirstBody()->Object());
    EXPECT_FALSE(bossBar->Showing());
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(unlockables->LastReported(), bossUnlockable) << "the forced report reached the collection";

    // Full duel health throws the boss to the far end of the strip in 30 / 15 seconds.
    Seconds(2.05f);
    ExpectNear(ragdoll.Object().Position(), {0, 0, 54}, 1e-3f);
    EXPECT_FALSE(windlines->ActiveSelf());
    EXPECT_EQ(multiplier.Get(), 3);
    // The landing is at about 2.0 s and victory 1.5 s after it, at 3.5 s. This stops at 3.45 s,
    // just before, and the next wait goes to 3.65 s, just after.
    Seconds(1.4f);
    EXPECT_TRUE(PhaseIs<LevelBossPhase>()) << "the rider celebrates 1.5 s after the landing";
    Seconds(0.2f);
    EXPECT_TRUE(Entered<VictoryPhase>());
    EXPECT_TRUE(PhaseIs<ProgressPhase>()) << "no keys: the progress screen";
    // 10 collected, x3: the 20 extra are added, and the saved balance has them.
    EXPECT_EQ(gems->Currency(), 30);
    // Checks the stored value as well, so that the extra gems are not lost when the game is closed
    // here.
    EXPECT_EQ(settings.GetInt(CurrencyGems::PERSISTENCE_PATH, -1), 30);
    EXPECT_EQ(collectedGems.Get(), 30);
    EXPECT_EQ(CollectedInLevel().Get(), 0);
}

// The length of the throw follows the rider's remaining health. Full health lands at 54 and half
// at 39, which fits 24 + 30 x health: 24 + 30 = 54 and 24 + 15 = 39.
TEST_F(BossScene, TheThrowGoesAsFarAsTheRiderDuelHealthAllows) {
    StartDuel();
    bossPhase->SetBossAttackDelayRange({100.0f, 100.0f});
    // Both bars are set before the step, so the health that measures the throw is in place when
    // the win is noticed.
    ui->SetPlayerHealth(50);
    ui->SetBossHealth(0);
    Steps(1);
    ASSERT_TRUE(bossPhase->PlayerWon());
    Seconds(2.05f);
    const Engine::Ragdoll& ragdoll = *BossMonster().Object().GetComponentInChildren<Engine::Ragdoll>(true);
    ExpectNear(ragdoll.Object().Position(), {0, 0, 39}, 1e-3f);
    // Over the x2 segment, then the x1 segment: the multiplier only ever rises.
    EXPECT_EQ(multiplier.Get(), 2);
}

// --- the gems at the end of the phase

struct GemCase {
    const char* name;
    int collected;
    int multiplier; // the strip's value when the phase ends
    int balance;    // expected balance, starting from 100
    int shown;      // expected count for the result screens
};

// The pickups have already paid each gem once, so the balance grows by collected x (multiplier -
// 1), while the result screens show collected x multiplier. With 10 gems at x3 that is 100 + 20 =
// 120 and 30 shown. A multiplier of 0 counts as 1, so 12 gems stay 12 and add nothing.
// 2,000,000,000 x 3 would overflow an int, so both results stop at its maximum.
class BossGemMultiplier : public BossScene, public ::testing::WithParamInterface<GemCase> {};

TEST_P(BossGemMultiplier, OnlyTheExtraIsAddedToTheBalance) {
    const GemCase& c = GetParam();
    options.ragdoll = false; // launched by force: the strip's value is the test's
    multiplier.Set(7);       // left over from an earlier level
    StartDuel();
    EXPECT_EQ(multiplier.Get(), 1) << "a new duel starts from x1";
    gems->SetAndInvoke(100);
    CollectedInLevel().Set(c.collected);
    bossPhase->SetBossAttackDelayRange({100.0f, 100.0f});
    ui->SetBossHealth(0);
    Steps(1);
    ASSERT_TRUE(bossPhase->PlayerWon());
    // Set after the win, because the start of the duel puts the multiplier back to 1, and before
    // the victory delay runs out, because the end of the phase reads it.
    multiplier.Set(c.multiplier);
    // The extra 0.1 s carries the wait safely past the step on which the phase ends.
    Seconds(LevelBossPhase::LAUNCH_VICTORY_DELAY + 0.1f);
    ASSERT_TRUE(Entered<VictoryPhase>());
    EXPECT_EQ(gems->Currency(), c.balance);
    EXPECT_EQ(collectedGems.Get(), c.shown);
    EXPECT_EQ(CollectedInLevel().Get(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BossGemMultiplier,
    ::testing::Values(GemCase{"TimesOne", 10, 1, 100, 10}, GemCase{"TimesThree", 10, 3, 120, 30},
                      GemCase{"NothingCollected", 0, 5, 100, 0}, GemCase{"NoMultiplier", 12, 0, 100, 12},
                      GemCase{"HugeCountClamps", 2'000'000'000, 3, std::numeric_limits<int>::max(),
                              std::numeric_limits<int>::max()}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a ragdoll the boss's own rigid body is thrown by force, and a fixed delay ends the phase
// in place of a landing.
TEST_F(BossScene, AWonDuelWithoutARagdollLaunchesTheBossAndStillEndsTheLevel) {
    options.ragdoll = false;
    StartDuel();
    bossPhase->SetBossAttackDelayRange({100.0f, 100.0f});
    ui->SetBossHealth(0);
    Steps(1);
    const Engine::Rigidbody& body = *BossMonster().Object().GetComponent<Engine::Rigidbody>();
    // A kinematic body ignores forces, so it has to be made dynamic for the launch to move it.
    EXPECT_FALSE(body.IsKinematic());
    EXPECT_FLOAT_EQ(body.Mass(), LevelBossSpawn::LAUNCH_MASS);
    // The animator is switched off so that it does not pose a body that physics now moves.
    EXPECT_FALSE(BossMonster().GetAnimator()->GetAnimator()->Enabled());
    EXPECT_EQ(camera->State, CameraState::FollowTransform);
    // A few steps let the physics turn the force into a velocity; they are few enough that the
    // boss is still on its way up.
    Steps(5);
    // Thrown backwards (away from the rider, +Z here) and up.
    EXPECT_GT(body.Velocity().z, 0.0f);
    EXPECT_GT(body.Velocity().y, 0.0f);
    Seconds(LevelBossPhase::LAUNCH_VICTORY_DELAY);
    EXPECT_TRUE(Entered<VictoryPhase>());
}

} // namespace BossTesting
