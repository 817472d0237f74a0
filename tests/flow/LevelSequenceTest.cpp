/*
 * Steps a small level through its phases and checks which phase is current, in what order phases
 * end, begin and are announced, and how a stored phase index decides where a relaunch continues.
 * LevelFlowScene supplies the settings, manager, sequence and phases, and keeps the lifecycle and
 * announcement logs that the tests compare. Stored values are written before Build so that they
 * are in place when the level begins on a later Step. Tests that call SetState or Begin themselves
 * see the new phase at once, without a frame in between.
 */
#include "flow/GamePhaseListener.h"
#include "flow/LevelFlowScene.h"
#include "flow/LogCapture.h"
#include "flow/OpaqueIfNotMenuPhase.h"
#include "platform/service/Analytics.h"
#include "platform/ui/Graphic.h"

#include <gtest/gtest.h>

using namespace Morvane;
using Morvane::Testing::LevelFlowScene;
using Morvane::Testing::TestBossPhase;
using Morvane::Testing::UnlistedPhase;
using Strings = std::vector<std::string>;

namespace {

struct LevelSequenceTest : ::testing::Test {
    LevelFlowScene game;
};

} // namespace

TEST_F(LevelSequenceTest, FirstStartFadesInBuildsFadesOutAndWaitsAtTheStartScreen) {
    game.Build();
    game.Step();
    EXPECT_EQ(game.CurrentName(), "BuilderPhase") << "the fade-in hands over at once";
    EXPECT_TRUE(game.cover->ActiveSelf()) << "the cover is shown while the level is built";
    game.Step(3); // 0.12 s in, 0.09 s after the builder began
    EXPECT_EQ(game.CurrentName(), "BuilderPhase");
    // A step is 0.03 s, so this fifth one brings the builder to 0.12 s. It then hands over through
    // the fade-out to the start screen within the same frame.
    game.Step();
    EXPECT_EQ(game.CurrentName(), "TapToBeginPhase");
    EXPECT_FALSE(game.cover->ActiveSelf());
    EXPECT_TRUE(game.startScreen->ActiveSelf());

    // Each nested hand-over ends the outer phase before the outer phase announces its begin, and
    // the sequence announces only the innermost phase, once per SetState call.
    EXPECT_EQ(game.lifecycle,
              (Strings{"ended FadeInPhase", "began BuilderPhase", "began FadeInPhase", "ended BuilderPhase",
                       "ended FadeOutPhase", "began TapToBeginPhase", "began FadeOutPhase"}));
    // SetState calls nest at a hand-over: the call for FadeInPhase triggers the one for
    // BuilderPhase, and both report the phase that is current when they finish. The fades are
    // therefore missing from this list, while the phases they lead to appear twice.
    EXPECT_EQ(game.announced,
              (Strings{"BuilderPhase", "BuilderPhase", "TapToBeginPhase", "TapToBeginPhase"}));
    // The index kept is that of the innermost phase, although the fade-out's own SetState is the
    // last to finish.
    EXPECT_EQ(game.StoredPhaseIndex(), LevelFlowScene::TapToBegin);
}

TEST_F(LevelSequenceTest, PhaseListenerHearsTheRepeatedAnnouncementOfTheStartScreen) {
    game.Build();
    auto& listener = game.scene.CreateObject("Listener").AddComponent<GamePhaseListener>();
    int tapToBegin = 0, mainPhase = 0;
    listener.onTapToBegin.Add([&] { ++tapToBegin; });
    listener.onMain.Add([&] { ++mainPhase; });
    game.StepToTapToBegin();
    // One visit to the start screen is heard twice, from its own SetState and from the fade-out's
    // enclosing one, so a handler on this event has to tolerate a repeat.
    EXPECT_EQ(tapToBegin, 2);
    EXPECT_EQ(mainPhase, 0);
    game.sequence->SetState<MainPhase>();
    // MainPhase is entered by a single SetState with no hand-over inside it, hence one call.
    EXPECT_EQ(mainPhase, 1);
}

TEST_F(LevelSequenceTest, MainPhaseAnnouncesItselfAndSendsTheProgressionStart) {
    game.Build();
    int began = 0;
    // OnBeginGlobal is reached through the type and not through a phase object. The handler
    // captures a local of this test, so a scoped subscription keeps it from outliving that local.
    Engine::ScopedSubscription<> sub(MainPhase::OnBeginGlobal(),
                                     MainPhase::OnBeginGlobal().Add([&] { ++began; }));
    game.StepToTapToBegin();
    game.sequence->SetState<MainPhase>();
    EXPECT_EQ(began, 1);
    const auto& records = game.scene.Service<Engine::Analytics>().Records();
    // ASSERT stops the test here on an empty list, since the lines below index the first record.
    // The count of one also shows that the phases before the ride sent no record.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, Engine::Analytics::Record::Kind::Progression);
    EXPECT_EQ(records[0].status, Engine::Analytics::ProgressionStatus::Start);
    EXPECT_EQ(records[0].name, "1");
    EXPECT_EQ(records[0].score, 0);
}

namespace {

// One relaunch: what the settings hold when the game opens, and the phase that must be current
// after a single step. Where the level starts over, that phase is BuilderPhase, because the
// fade-in has already handed over by then.
struct ResumeCase {
    const char* name;
    int storedPhase;
    int keys;
    int gems;
    // False stores 1 under the next unlock's key, which marks it as already unlocked.
    bool nextUnlockable;
    bool progressClaimed;
    const char* expectedPhase;
    bool advanced; // the catalogue moved on to the next level first
};

// gtest finds this overload by argument-dependent lookup and prints the name in place of the
// struct's raw bytes.
void PrintTo(const ResumeCase& c, std::ostream* os) {
    *os << c.name;
}

struct LevelSequenceResumeTest : ::testing::TestWithParam<ResumeCase> {
    LevelFlowScene game;
};

} // namespace

TEST_P(LevelSequenceResumeTest, ResumesInTheScreenTheGameWasClosedOn) {
    const ResumeCase& c = GetParam();
    game.settings.SetInt(LevelSequence::PHASE_INDEX_NAME, c.storedPhase);
    game.settings.SetInt(CurrencyKeys::PERSISTENCE_PATH, c.keys);
    game.settings.SetInt(CurrencyGems::PERSISTENCE_PATH, c.gems);
    game.settings.SetInt(UI_ProgressPhase::HAS_CLAIMED_PROGRESS_PHASE_NAME, c.progressClaimed ? 1 : 0);
    if (!c.nextUnlockable) game.settings.SetInt(game.next->UnlockedKey(), 1);
    game.Build();
    game.Step();

    EXPECT_EQ(game.CurrentName(), c.expectedPhase);
    EXPECT_EQ(game.manager->HowManyLevelsBeaten(), c.advanced ? 1 : 0);
    EXPECT_EQ(game.manager->Level(), game.levels[c.advanced ? 1 : 0]);
    if (c.advanced) {
        EXPECT_EQ(game.sequence->LoadedIndex(), 0) << "a new level forgets the stored phase";
        // The same log as on a first start, so neither the chest nor the progress screen was
        // entered on the way to the new level.
        EXPECT_EQ(game.announced, (Strings{"BuilderPhase", "BuilderPhase"}));
    }
}

// The stored index proposes a screen, and the balances decide whether it is still worth showing.
// At the chest, 1 key reopens it; 0 keys with 5 gems and something to unlock lead to the progress
// screen, even with the claimed flag set; with 0 gems, or nothing to unlock, the level counts as
// beaten and the next is built. The two progress cases differ only in the claimed flag: unclaimed
// reopens the screen, claimed moves on. Main is no resume screen, so that level starts over
// without advancing.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelSequenceResumeTest,
    ::testing::Values(
        ResumeCase{"FreshStart", 0, 0, 0, false, false, "BuilderPhase", false},
        ResumeCase{"ClosedMidLevel", LevelFlowScene::Main, 5, 5, true, false, "BuilderPhase", false},
        ResumeCase{"Report", LevelFlowScene::Report, 5, 5, true, false, "ReportPhase", false},
        ResumeCase{"ChestWithKeys", LevelFlowScene::Rewards, 1, 0, false, false, "RewardsPhase", false},
        ResumeCase{"ChestWithGemsAndAnUnlockable", LevelFlowScene::Rewards, 0, 5, true, true, "ProgressPhase",
                   false},
        ResumeCase{"ChestWithGemsButNothingToUnlock", LevelFlowScene::Rewards, 0, 5, false, false,
                   "BuilderPhase", true},
        ResumeCase{"ChestEmpty", LevelFlowScene::Rewards, 0, 0, true, false, "BuilderPhase", true},
        ResumeCase{"ProgressUnclaimed", LevelFlowScene::Progress, 5, 5, true, false, "ProgressPhase", false},
        ResumeCase{"ProgressClaimed", LevelFlowScene::Progress, 5, 5, true, true, "BuilderPhase", true}),
    [](const ::testing::TestParamInfo<ResumeCase>& info) { return info.param.name; });

TEST_F(LevelSequenceTest, ResumeComparesReportThenChestThenProgress) {
    game.settings.SetInt(LevelSequence::PHASE_INDEX_NAME, LevelFlowScene::Progress);
    // One key gives the chest a reason to open. With neither keys nor gems, a match on its rule
    // would move on to the next level instead.
    game.settings.SetInt(CurrencyKeys::PERSISTENCE_PATH, 1);
    game.Build();
    // The chest and the progress screen share an index: the chest's rule is asked first.
    game.sequence->SetResumeIndexes(LevelFlowScene::Progress, LevelFlowScene::Progress,
                                    LevelFlowScene::Report);
    // The indexes could still be changed after Build because the comparison is made when this step
    // begins the level.
    game.Step();
    EXPECT_EQ(game.CurrentName(), "RewardsPhase");
    // All three share it: the report wins.
    game.sequence->SetResumeIndexes(LevelFlowScene::Progress, LevelFlowScene::Progress,
                                    LevelFlowScene::Progress);
    // Begin compares again at once. The chest phase has been entered in the meantime, yet the
    // index compared must still be the Progress one for the report to match.
    game.manager->Begin();
    EXPECT_EQ(game.CurrentName(), "ReportPhase");
}

TEST_F(LevelSequenceTest, ReviveAfterTheBossReentersTheBossPhaseSeeingItReached) {
    game.Build();
    game.StepToTapToBegin();
    game.sequence->SetState<MainPhase>();
    game.sequence->SetState<TestBossPhase>();
    game.sequence->SetState<Testing::TestDefeatPhase>();
    ASSERT_TRUE(game.sequence->ReachedBoss);
    // The defeat screen's revive.
    if (game.sequence->ReachedBoss)
        game.sequence->SetState<TestBossPhase>();
    else
        game.sequence->SetState<MainPhase>();
    // The boss phase notes ReachedBoss each time it begins. The first begin still reads false, the
    // flag then survives the defeat phase, and the revive reads true.
    EXPECT_EQ(game.boss->reachedBossAtBegin, (std::vector<bool>{false, true}));

    // A retry begins the level again: the boss is new again.
    game.manager->Begin();
    EXPECT_FALSE(game.sequence->ReachedBoss);
    game.sequence->SetState<TestBossPhase>();
    EXPECT_EQ(game.boss->reachedBossAtBegin, (std::vector<bool>{false, true, false}));
}

TEST_F(LevelSequenceTest, RestartBuildsAndGoesStraightToTheRideKeepingThePlayTime) {
    game.Build();
    game.StepToTapToBegin();
    game.Step(5);
    EXPECT_FLOAT_EQ(game.manager->LevelTime(), 0.0f) << "the start screen does not count";
    game.sequence->SetState<MainPhase>();
    game.Step(10);
    game.sequence->SetState<TestBossPhase>();
    game.Step(10);
    game.sequence->SetState<Testing::TestDefeatPhase>();
    game.Step(10);
    const float played = game.manager->LevelTime();
    // Ten frames of ride and ten of boss at 0.03 s make 0.6 s; the ten defeat frames add nothing.
    // The tolerance absorbs the rounding of the summed frame times.
    EXPECT_NEAR(played, 20 * LevelFlowScene::Frame, 1e-4f) << "only the ride and the boss count";

    game.manager->Restart();
    EXPECT_TRUE(game.manager->IsRestarting());
    // Five steps bring a first start exactly to the start screen, so a restart that still stopped
    // there would be caught.
    game.Step(5);
    EXPECT_EQ(game.CurrentName(), "MainPhase") << "a restart skips the start screen";
    // Not an equality, because the ride may already have ticked within those five steps.
    EXPECT_GE(game.manager->LevelTime(), played);

    game.manager->Begin(); // a retry
    EXPECT_FLOAT_EQ(game.manager->LevelTime(), 0.0f);
    EXPECT_FALSE(game.manager->IsRestarting());
}

// A level whose data keeps it from ending must not stall in silence: once it has been played far
// longer than any level can take, the log says so, once.
TEST_F(LevelSequenceTest, ALevelThatDoesNotEndSaysSoOnce) {
    game.Build();
    game.StepToTapToBegin();
    game.sequence->SetState<MainPhase>();
    LogCapture capture;
    // Whole-second steps keep the loop short: 600 s in frames of 0.03 s would take 20,000 steps.
    // Running to twice the limit leaves room for a repeated warning, which the count of one rules
    // out.
    for (int second = 0; second < 2 * static_cast<int>(LevelManager::STALL_SECONDS); ++second)
        game.scene.Step(1.0f);
    EXPECT_EQ(capture.Count(spdlog::level::warn, "has been played for 600 s without ending"), 1u);
    // The space after the number keeps a message about level 10 from matching.
    EXPECT_TRUE(capture.Contains(spdlog::level::warn, "Level 1 "));
}

TEST_F(LevelSequenceTest, UnlistedPhaseTypeEndsTheCurrentPhaseAndLeavesNoneWithAWarning) {
    game.Build();
    game.StepToTapToBegin();
    game.announced.clear();
    LogCapture capture;
    // The type is not refused up front: the start screen has ended although nothing takes its
    // place, so Current must be checked for null after such a call.
    game.sequence->SetState<UnlistedPhase>();
    EXPECT_EQ(game.sequence->Current(), nullptr);
    EXPECT_EQ(game.lifecycle.back(), "ended TapToBeginPhase");
    EXPECT_EQ(game.announced, (Strings{"none"}));
    EXPECT_EQ(game.StoredPhaseIndex(), LevelFlowScene::TapToBegin) << "nothing new is stored";
    EXPECT_TRUE(capture.Contains(spdlog::level::warn, "Morvane::Testing::UnlistedPhase"));
    game.Step(); // no phase to tick
}

TEST_F(LevelSequenceTest, FirstPhaseOfATypeWinsAndSecondSequenceDestroysItself) {
    LogCapture capture;
    game.Build();
    auto& spareFadeIn = game.scene.CreateObject("SpareFadeIn").AddComponent<FadeInPhase>();
    // The spare stands last, behind the scene's own fade-in, so a lookup by type has to settle on
    // the earlier entry.
    game.sequence->SetPhases({game.fadeIn, game.builder, game.fadeOut, game.tapToBegin, game.main, game.boss,
                              game.defeat, game.rewards, game.progress, game.report, &spareFadeIn});
    Engine::SceneObject& spare = game.scene.CreateObject("SecondSequence");
    // The Ref reads as empty once its object is gone, while the plain references to the object and
    // its component would dangle after the steps below.
    Engine::Ref<Engine::SceneObject> spareRef(spare);
    auto& second = spare.AddComponent<LevelSequence>();
    second.SetLevelManager(game.manager);
    EXPECT_EQ(game.sequence->ConfigurationFaults().size(), 1u) << "the repeated type is reported";

    game.StepToTapToBegin();
    EXPECT_EQ(LevelSequence::Instance(), game.sequence);
    EXPECT_FALSE(spareRef);
    EXPECT_EQ(capture.Count(spdlog::level::warn,
                            "An Instance Of Singleton Already Exists :: SecondSequence. Must Fix."),
              1u);
    EXPECT_EQ(spareFadeIn.Index(), 0) << "a second phase of a type keeps index 0";
    EXPECT_EQ(game.fadeIn->Index(), LevelFlowScene::FadeIn);
    EXPECT_EQ(game.announced, (Strings{"BuilderPhase", "BuilderPhase", "TapToBeginPhase", "TapToBeginPhase"}))
        << "the destroyed sequence never began the level";
}

TEST_F(LevelSequenceTest, ConfigurationFaultsNameAResumeIndexOfZero) {
    game.Build();
    EXPECT_TRUE(game.sequence->ConfigurationFaults().empty());
    // 0 is also the index of a level never played, so a chest index of 0 could match a fresh
    // start. With no keys or gems stored, that match would pass for an empty chest and one level
    // would count as beaten.
    game.sequence->SetResumeIndexes(0, LevelFlowScene::Progress, LevelFlowScene::Report);
    const auto faults = game.sequence->ConfigurationFaults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("chest"), std::string::npos);
    game.Step();
    EXPECT_EQ(game.CurrentName(), "BuilderPhase") << "a fresh level still begins at the fade-in";
    EXPECT_EQ(game.manager->HowManyLevelsBeaten(), 0) << "a fresh level is not taken for a resumed chest";
}

namespace {

struct OpaqueCase {
    int storedPhase;
    float alphaBeforeStartScreen;
};

void PrintTo(const OpaqueCase& c, std::ostream* os) {
    *os << "stored phase " << c.storedPhase;
}

struct OpaqueIfNotMenuPhaseTest : ::testing::TestWithParam<OpaqueCase> {
    LevelFlowScene game;
};

} // namespace

TEST_P(OpaqueIfNotMenuPhaseTest, CoverStaysOpaqueUntilTheFirstStartScreenAfterAResume) {
    game.settings.SetInt(LevelSequence::PHASE_INDEX_NAME, GetParam().storedPhase);
    // The decision is held by the type and not by a component, so it outlasts a single scene. Each
    // case has to make it afresh from its stored phase before the cover starts.
    OpaqueIfNotMenuPhase::InitializeAtGameStart(game.settings);
    game.Build();
    Engine::SceneObject& coverObject = game.scene.CreateObject("Fade");
    auto& graphic = coverObject.AddComponent<Engine::Graphic>(glm::vec4(0.2f, 0.3f, 0.4f, 0.5f));
    coverObject.AddComponent<OpaqueIfNotMenuPhase>().SetGraphic(&graphic);
    game.scene.Start();
    EXPECT_FLOAT_EQ(graphic.Color().a, GetParam().alphaBeforeStartScreen);
    // Only the alpha is overridden; the cover keeps its own tint.
    EXPECT_FLOAT_EQ(graphic.Color().r, 0.2f);

    game.StepToTapToBegin();
    EXPECT_FALSE(OpaqueIfNotMenuPhase::ShouldBeOpaque());
    coverObject.SetActive(false);
    EXPECT_FLOAT_EQ(graphic.Color().a, 0.5f) << "disabling restores the colour";
    // Enabling asks for the decision again. The start screen has withdrawn it, so the cover keeps
    // alpha 0.5 and does not turn opaque a second time.
    coverObject.SetActive(true);
    EXPECT_FLOAT_EQ(graphic.Color().a, 0.5f);
}

// With index 0 the cover keeps its own alpha of 0.5; with Main stored it is raised to 1 until the
// start screen.
INSTANTIATE_TEST_SUITE_P(Cases, OpaqueIfNotMenuPhaseTest,
                         ::testing::Values(OpaqueCase{0, 0.5f}, OpaqueCase{LevelFlowScene::Main, 1.0f}));
