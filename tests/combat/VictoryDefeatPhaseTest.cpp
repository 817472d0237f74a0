/*
 * Switches a level's phase sequence to victory or defeat and reads back the phase that follows,
 * the saved balances and the analytics records. Build() comes first in each test: it creates the
 * objects, starts the scene and then drops what the set-up recorded. Victory goes on to the
 * rewards or the progress phase, after an interstitial if one is due, while defeat stays current
 * and reacts to its screen. Time moves only through Steps(), so waits end on a predictable frame.
 */
#include "ads/AdManager.h"
#include "ads/VanticEvents.h"
#include "combat/DefeatPhase.h"
#include "combat/FinishLine.h"
#include "combat/VictoryPhase.h"
#include "combat/VictoryState.h"
#include "economy/CurrencyGems.h"
#include "economy/CurrencyKeys.h"
#include "economy/ProgressPhase.h"
#include "economy/RewardsPhase.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/LevelSequence.h"
#include "flow/MainPhase.h"
#include "flow/UI_Phase.h"
#include "meta/Unlockables.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/service/AdService.h"
#include "platform/service/Analytics.h"
#include "platform/settings/MemorySettings.h"
#include "ui/UIAnimation.h"
#include "ui/UI_Defeat.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Morvane;

constexpr float kStep = 1.0f / 64.0f; // exact in binary, so real-time waits end on known frames

// The end of a level: the catalogue (its level played as level `levelNumber`), the currencies,
// analytics, the interstitial limiter, and the sequence with the main, victory, defeat, rewards
// and progress phases.
class VictoryDefeat : public ::testing::Test {
protected:
    Engine::MemorySettings settings;
    Engine::Scene scene;
    LevelManager* manager = nullptr;
    LevelSequence* sequence = nullptr;
    CurrencyGems* gems = nullptr;
    CurrencyKeys* keys = nullptr;
    AdManager* ads = nullptr;
    VictoryPhase* victory = nullptr;
    DefeatPhase* defeat = nullptr;
    UI_Defeat* screen = nullptr;
    Engine::SceneObject* defeatPanel = nullptr;
    // Phases in the order they began, with repeats. Build() empties it at the end, so it holds
    // only what the test set off.
    std::vector<const Phase*> begun;
    // Also counts the level begun during Build(), so compare it with an earlier reading instead of
    // a fixed number.
    int levelsBegun = 0;

    VictoryDefeat() { scene.SetSettings(&settings); }

    // Sets up the scene so that the level reports itself as levelNumber, counted from 1. Listeners
    // are attached before the scene starts, so nothing that happens on start escapes them.
    void Build(int levelNumber) {
        // The setting holds the number of levels before this one: Build(3) stores 2, and the
        // analytics then name level "3". It is written before the scene starts.
        settings.SetInt(LevelManager::HOW_MANY_LEVELS_NAME, levelNumber - 1);
        Engine::SceneObject& managers = scene.CreateObject("Managers");
        manager = &managers.AddComponent<LevelManager>();
        // A single level is enough for any number, as the tests look at the number and never at
        // the level's content.
        manager->SetLevels({std::make_shared<Level>()});
        manager->OnLevelUpdated().Add([this](const std::shared_ptr<Level>&) { ++levelsBegun; });
        gems = &managers.AddComponent<CurrencyGems>();
        keys = &managers.AddComponent<CurrencyKeys>();
        managers.AddComponent<Unlockables>();
        managers.AddComponent<VanticEvents>().SetManager(manager);
        ads = &managers.AddComponent<AdManager>();

        Engine::SceneObject& phases = scene.CreateObject("Phases");
        auto& main = phases.AddComponent<MainPhase>();
        victory = &phases.AddComponent<VictoryPhase>();
        defeat = &phases.AddComponent<DefeatPhase>();
        auto& rewards = phases.AddComponent<RewardsPhase>();
        auto& progress = phases.AddComponent<ProgressPhase>();
        screen = &scene.CreateObject("DefeatScreen").AddComponent<UI_Defeat>();
        defeat->SetDefeat(screen);
        // The panel is separate from the object with the animation, so switching the panel off
        // leaves the components that control it active.
        defeatPanel = &scene.CreateObject("DefeatPanel");
        Engine::SceneObject& panelUI = scene.CreateObject("DefeatUI");
        auto& animation = panelUI.AddComponent<UIAnimation>();
        animation.SetVisualObject(defeatPanel);
        auto& phaseUI = panelUI.AddComponent<UI_Phase>();
        phaseUI.SetAnimations({Engine::Ref<UIAnimation>(&animation)});
        defeat->SetPhaseUI(&phaseUI);
        sequence = &managers.AddComponent<LevelSequence>();
        sequence->SetPhases({&main, victory, defeat, &rewards, &progress});
        sequence->SetLevelManager(manager);
        // Each listener copies its own phase pointer, because the loop variable is gone by the
        // time the phase begins.
        for (Phase* phase : std::vector<Phase*>{&main, victory, defeat, &rewards, &progress})
            phase->OnBegan().Add([this, phase] { begun.push_back(phase); });
        scene.Start();
        Steps(1); // the catalogue begins its level; the limiter reads its interval
        analytics().Clear();
        begun.clear();
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(kStep);
    }
    Engine::Analytics& analytics() { return Engine::Analytics::Of(scene); }
    Engine::AdService& service() { return Engine::AdService::Of(scene); }
    template <typename T> bool PhaseIs() const { return sequence->Current() == sequence->GetState<T>(); }
    // How often the sequence's own T has begun since Build(). This catches a phase that began
    // twice, which PhaseIs cannot show.
    template <typename T> int Begun() const {
        int n = 0;
        for (const Phase* p : begun)
            n += p == sequence->GetState<T>() ? 1 : 0;
        return n;
    }
    // Names of the design events in the order they were recorded. Other kinds, such as progression
    // records, are left out.
    std::vector<std::string> DesignEvents() {
        std::vector<std::string> names;
        for (const auto& record : analytics().Records())
            if (record.kind == Engine::Analytics::Record::Kind::Design) names.push_back(record.name);
        return names;
    }
    // True if at least one progression record has both this status and this level name. It says
    // nothing about how many there are or when they came.
    bool Progression(Engine::Analytics::ProgressionStatus status, const std::string& level) {
        for (const auto& record : analytics().Records())
            if (record.kind == Engine::Analytics::Record::Kind::Progression && record.status == status &&
                record.name == level)
                return true;
        return false;
    }
};

// --- the way on

struct KeyCase {
    int keys;
    // Whether the rewards phase is expected; if not, the progress phase is.
    bool rewards;
};

class VictoryHandOver : public VictoryDefeat, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(VictoryHandOver, ThreeKeysOpenTheChestRoomOtherwiseTheProgressScreen) {
    Build(1); // the first level never shows an interstitial
    keys->SetAndInvoke(GetParam().keys);
    gems->SetAndInvoke(42);
    sequence->SetState<VictoryPhase>();
    // No interstitial due: on in the same frame, with both balances saved.
    EXPECT_EQ(PhaseIs<RewardsPhase>(), GetParam().rewards);
    EXPECT_EQ(PhaseIs<ProgressPhase>(), !GetParam().rewards);
    // The fallback of -1 tells a missing entry from a saved zero, which matters for the row with 0
    // keys.
    EXPECT_EQ(settings.GetInt(CurrencyKeys::PERSISTENCE_PATH, -1), GetParam().keys);
    EXPECT_EQ(settings.GetInt(CurrencyGems::PERSISTENCE_PATH, -1), 42);
    EXPECT_TRUE(Progression(Engine::Analytics::ProgressionStatus::Complete, "1"));
    // Comparing the whole list also proves that no interstitial event was recorded.
    EXPECT_EQ(DesignEvents(), std::vector<std::string>{"Level:1:Duration"});
}

// The rows with 2 and 3 keys sit on either side of the limit, and the one with 5 shows that more
// than three opens the chest room too.
INSTANTIATE_TEST_SUITE_P(Keys, VictoryHandOver,
                         ::testing::Values(KeyCase{0, false}, KeyCase{2, false}, KeyCase{3, true},
                                           KeyCase{5, true}));

// --- the interstitial

struct InterstitialCase {
    const char* name;
    // Decides how the simulated service ends the request, and with it which events follow.
    Engine::AdPolicy policy;
    std::vector<std::string> events; // after the duration event
};

class VictoryInterstitial : public VictoryDefeat, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(VictoryInterstitial, TheLevelGoesOnOnceWhenTheInterstitialIsOver) {
    const InterstitialCase& c = GetParam();
    Build(2);
    service().SetPolicy(c.policy);
    // Without an interstitial due the phase would move on in the same frame, and the waiting
    // checked below would never happen.
    ASSERT_TRUE(ads->ShouldShowInterstitial());
    sequence->SetState<VictoryPhase>();
    EXPECT_TRUE(PhaseIs<VictoryPhase>()) << "waits for the interstitial";
    Steps(64); // longer than the simulated interstitial
    EXPECT_TRUE(PhaseIs<ProgressPhase>());
    EXPECT_EQ(Begun<ProgressPhase>(), 1);
    std::vector<std::string> expected{"Level:2:Duration"};
    // The duration comes first because it is reported before the interstitial has an outcome.
    expected.insert(expected.end(), c.events.begin(), c.events.end());
    EXPECT_EQ(DesignEvents(), expected);
    // Holds for the two failing rows as well, so an attempt that showed nothing also starts the
    // interval. Only one second has passed here.
    EXPECT_FALSE(ads->ShouldShowInterstitial()) << "spaced by the interval";

    // Late callbacks from the service change nothing once the phase has moved on.
    service().OnInterstitialClosed().Raise();
    service().OnInterstitialLoadFailed().Raise();
    EXPECT_EQ(Begun<ProgressPhase>(), 1);
    EXPECT_EQ(DesignEvents(), expected);
}

// Every outcome must lead on to the progress phase. A shown interstitial leaves two events, a
// failed show or load just one, and each name ends in the level number.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, VictoryInterstitial,
    ::testing::Values(
        InterstitialCase{"Shown",
                         Engine::AdPolicy::Complete,
                         {"Interstitials:EndLevel:ShowSucceeded:2", "Interstitials:EndLevel:Closed:2"}},
        InterstitialCase{"ShowFailed", Engine::AdPolicy::Fail, {"Interstitials:EndLevel:Failed:2"}},
        InterstitialCase{
            "LoadFailed", Engine::AdPolicy::Unavailable, {"Interstitials:EndLevel:LoadFailed:2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VictoryDefeat, TheLimiterSkipsTheFirstLevelAndSpacesInterstitialsByTheRemoteInterval) {
    Build(1);
    EXPECT_EQ(ads->InterstitialDelay, 20) << "the remote interval's default";
    EXPECT_FALSE(ads->ShouldShowInterstitial()) << "never during level 1";

    scene.Destroy(*manager); // a later level
    Steps(1);
    // Shortened from 20 seconds so that the wait takes 128 steps.
    ads->InterstitialDelay = 2;
    EXPECT_TRUE(ads->ShouldShowInterstitial()) << "none shown yet";
    ads->ShowInterstitial();
    EXPECT_FALSE(ads->ShouldShowInterstitial());
    // 128 steps of 1/64 add up to exactly 2 seconds without rounding. The limiter wants more than
    // the interval, so it still refuses here and agrees one step later.
    Steps(2 * 64);
    EXPECT_FALSE(ads->ShouldShowInterstitial()) << "exactly the interval is not more than it";
    Steps(1);
    EXPECT_TRUE(ads->ShouldShowInterstitial());
}

// --- the defeat

TEST_F(VictoryDefeat, TheDefeatPhaseShowsItsScreenAndReportsARetryWhileCurrent) {
    Build(3);
    int announced = 0;
    // The event is global while the listener refers to a local counter, so the subscription must
    // end with this test. Declared after the counter, it is released before the counter goes away.
    Engine::ScopedSubscription<> listen{DefeatPhase::OnBeginGlobal(),
                                        DefeatPhase::OnBeginGlobal().Add([&] { ++announced; })};
    sequence->SetState<DefeatPhase>();
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(screen->Shown());
    EXPECT_TRUE(defeatPanel->ActiveSelf());

    screen->Retry();
    EXPECT_TRUE(Progression(Engine::Analytics::ProgressionStatus::Fail, "3"));
    // Both events carry the level number, and their order is part of the check.
    EXPECT_EQ(DesignEvents(),
              (std::vector<std::string>{"Rewarded:Defeat_Revive_Ad:Suggested:3", "Level:3:Duration"}))
        << "the revive is offered, then the retry reported";

    // Revived: the phase has ended and no longer listens.
    sequence->SetState<MainPhase>();
    EXPECT_FALSE(defeatPanel->ActiveSelf());
    // Emptied so that a record found after the next retry can only come from that retry.
    analytics().Clear();
    screen->Retry();
    EXPECT_TRUE(analytics().Records().empty());

    // Begun again, it listens once.
    sequence->SetState<DefeatPhase>();
    // If the first subscription had survived, this one call would be reported twice and the list
    // would hold three events.
    screen->Retry();
    EXPECT_EQ(DesignEvents().size(), 2u) << "one offer, one retry";

    // Taken just before the restart, since Build() has already raised the counter.
    const int before = levelsBegun;
    defeat->Restart();
    EXPECT_EQ(levelsBegun, before + 1) << "the same level begins again";
}

// --- the finish line

TEST_F(VictoryDefeat, TheFinishLinePlaysWhileAFighterCelebrates) {
    Build(1);
    Engine::SceneObject& line = scene.CreateObject("FinishLine");
    auto& confetti = scene.CreateObject("Confetti", &line).AddComponent<Engine::ParticleSystem>();
    auto& finish = line.AddComponent<FinishLine>();
    finish.SetParticles({&confetti});
    // The line was added to a scene that already runs, so it gets a step before the first event.
    Steps(1);
    // Raised by hand in place of a celebrating fighter, as the finish line listens to the global
    // event.
    VictoryState::OnStartedGlobal().Raise();
    EXPECT_TRUE(confetti.IsPlaying());
    // Puts live particles into the system, so the count of zero below shows that ending removed
    // them.
    confetti.Emit(5);
    VictoryState::OnEndGlobal().Raise();
    EXPECT_FALSE(confetti.IsPlaying());
    EXPECT_EQ(confetti.ParticleCount(), 0u) << "cleared, not left to fade";

    line.SetActive(false);
    VictoryState::OnStartedGlobal().Raise();
    EXPECT_FALSE(confetti.IsPlaying()) << "not listening while disabled";
}

} // namespace
