/*
 * Checks how the level catalogue chooses a level, what it stores and whom it tells. Tests first
 * put values in the settings, then build the manager, whose first step reads them and makes the
 * first choice. Levels run in list order until the last one is completed; after that the manager
 * plays an extra tied to the beaten count or draws a random level. Completing a level updates the
 * stored keys before the next choice, so the tests follow both the chosen level and the store.
 * Beginning, restarting, the labels and the catalogue check are covered as well.
 */
#include "flow/LevelManager.h"
#include "combat/Characters.h"
#include "flow/Level.h"
#include "flow/LevelLabel.h"
#include "platform/core/Scene.h"
#include "platform/render/ForwardRendererData.h"
#include "platform/service/Analytics.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>
#include <limits>

#include <map>
#include <set>

using namespace Morvane;

namespace {

// The catalogue alone, as the editor sets it up; the phase sequence is not needed to see it choose.
struct LevelManagerTest : ::testing::Test {
    // Declared before the scene so that it is destroyed after it, because the scene is given its
    // address.
    Engine::MemorySettings settings;
    Engine::Scene scene;
    LevelManager* manager = nullptr;
    std::vector<std::shared_ptr<Level>> levels;
    int updates = 0;

    LevelManagerTest() { scene.SetSettings(&settings); }

    // One level per flag: whether it may be drawn at random; one extra level per beaten count given.
    void Build(std::vector<bool> randomizable, std::vector<int> extraCounts = {}) {
        for (bool r : randomizable) {
            levels.push_back(std::make_shared<Level>());
            levels.back()->SetRandomizable(r);
        }
        std::vector<NumberLevelGroup> groups;
        // The group and extraLevels share one level, so a test can compare the chosen level by
        // pointer.
        for (int count : extraCounts)
            groups.push_back({count, extraLevels.emplace_back(std::make_shared<Level>())});
        manager = &scene.CreateObject("LevelManager").AddComponent<LevelManager>();
        manager->SetLevels(levels);
        manager->SetExtras(groups);
        // Subscribed before the first step, so the manager's opening choice is counted too.
        manager->OnLevelUpdated().Add([this](const std::shared_ptr<Level>&) { ++updates; });
        scene.Step(1.0f / 60);
    }

    int Position(const std::shared_ptr<Level>& level) const {
        for (std::size_t i = 0; i < levels.size(); ++i)
            if (levels[i] == level) return static_cast<int>(i);
        return -1;
    }

    // Copies the whole store as text, so a comparison also catches a key that should not have been
    // written.
    std::map<std::string, std::string> Stored() const {
        std::map<std::string, std::string> out;
        for (const auto& entry : settings.Entries())
            out[entry.key] = entry.text;
        return out;
    }

    std::vector<std::shared_ptr<Level>> extraLevels;
};

} // namespace

TEST_F(LevelManagerTest, FirstStartBeginsTheFirstLevel) {
    Build({true, true, true});
    EXPECT_EQ(manager->Level(), levels[0]);
    EXPECT_EQ(manager->Level()->LevelNumber(), 1);
    EXPECT_FALSE(manager->Level()->Repeating());
    EXPECT_EQ(updates, 1);
}

// Three completions leave a beaten count of 3, which matches the extra's count, so the extra is
// played as level 4. The index stays at 2, the last position in the list, rather than moving past
// its end.
TEST_F(LevelManagerTest, HandcraftedRunStoresEveryKeyExactlyAndThenPlaysTheExtra) {
    Build({true, true, true}, {3});
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(manager->Level(), levels[static_cast<std::size_t>(i)]);
        manager->GoToNextLevel();
    }
    EXPECT_EQ(Stored(), (std::map<std::string, std::string>{{"HowManyLevels", "3"},
                                                            {"LevelCompleted0", "1"},
                                                            {"LevelCompleted1", "1"},
                                                            {"LevelCompleted2", "1"},
                                                            {"LevelIndex", "2"},
                                                            {"LevelPrevious", "2"}}));
    EXPECT_EQ(manager->Level(), extraLevels[0]);
    EXPECT_EQ(manager->Level()->LevelNumber(), 4);
    EXPECT_TRUE(manager->Level()->Repeating());
    EXPECT_TRUE(manager->HandcraftedLevelsCompleted());

    // Completing the extra writes no completion flag and leaves "LevelIndex" alone.
    manager->GoToNextLevel();
    EXPECT_EQ(Stored().count("LevelCompleted3"), 0u);
    EXPECT_EQ(settings.GetInt("LevelIndex"), 2);
    EXPECT_EQ(settings.GetInt("HowManyLevels"), 4);
    EXPECT_EQ(manager->Level()->LevelNumber(), 5);
}

TEST_F(LevelManagerTest, RepeatingRunDrawsARandomizableLevelAwayFromThePreviousOne) {
    // The completion flag of the last of the four positions is enough to start the repeating run;
    // the earlier flags are not needed.
    settings.SetInt("LevelCompleted3", 1);
    Build({true, true, false, true});
    // Every stored previous position, and one the list no longer has.
    for (int previous : {0, 1, 2, 3, 9}) {
        settings.SetInt("LevelPrevious", previous);
        std::set<int> drawn;
        // Two or three candidates are possible, so 200 draws leave practically no chance of
        // missing one.
        for (int i = 0; i < 200; ++i) {
            manager->RandomizeValidate();
            drawn.insert(manager->Index());
            EXPECT_EQ(manager->Level(), levels[static_cast<std::size_t>(manager->Index())]);
        }
        std::set<int> expected{0, 1, 3};
        // A previous position of 0 leaves 1 and 3. Positions 2, which may not be drawn, and 9,
        // which does not exist, remove nothing, so all three remain possible.
        expected.erase(previous);
        EXPECT_EQ(drawn, expected) << "previous " << previous;
    }
}

TEST_F(LevelManagerTest, CompletingARandomLevelStoresItAsPreviousButNotAsIndex) {
    settings.SetInt("LevelCompleted2", 1);
    settings.SetInt("LevelIndex", 2);
    settings.SetInt("LevelPrevious", 2);
    // Seven beaten levels make the current one number 8, and the twenty completions below raise it
    // to 28.
    settings.SetInt("HowManyLevels", 7);
    Build({true, true, true});
    EXPECT_TRUE(manager->Level()->Repeating());
    EXPECT_EQ(manager->Level()->LevelNumber(), 8);
    for (int i = 0; i < 20; ++i) {
        // Read before advancing, because GoToNextLevel replaces the index with the next draw.
        const int played = manager->Index();
        manager->GoToNextLevel();
        EXPECT_EQ(settings.GetInt("LevelPrevious"), played);
        // The level just played has become the previous one, so the draw must avoid it.
        EXPECT_NE(manager->Index(), played);
        EXPECT_EQ(settings.GetInt("LevelIndex"), 2);
    }
    EXPECT_EQ(manager->Level()->LevelNumber(), 28);
}

// Two extras are offered, for counts 4 and 5. The stored count of 5 must pick the second, which
// shows that the choice follows the count and not the order of the groups.
TEST_F(LevelManagerTest, ResumedRepeatingRunFindsTheExtraFromTheBeatenCount) {
    settings.SetInt("LevelCompleted1", 1);
    settings.SetInt("HowManyLevels", 5);
    Build({true, true}, {4, 5});
    EXPECT_EQ(manager->Level(), extraLevels[1]);
}

// A single level leaves no other to draw, and this one is not randomizable either, so the manager
// must return to it without drawing.
TEST_F(LevelManagerTest, OneLevelListWrapsToItselfAndNeverDraws) {
    Build({false});
    // A copy of the generator's state. If the manager had drawn even once, the scene's generator
    // would have moved on and the next numbers below would differ.
    const Engine::Random before = scene.GetRandom();
    for (int i = 1; i <= 4; ++i) {
        manager->GoToNextLevel();
        EXPECT_EQ(manager->Level(), levels[0]);
        EXPECT_EQ(manager->Level()->LevelNumber(), i + 1);
        EXPECT_EQ(manager->Level()->Repeating(), true);
    }
    Engine::Random after = scene.GetRandom();
    Engine::Random copy = before;
    EXPECT_EQ(after.NextUInt(), copy.NextUInt()) << "no random number was drawn";
}

TEST_F(LevelManagerTest, StoredIndexOutsideTheListAndPreviousNeverGoBelowZero) {
    // Position 7 does not exist in a list of three, so the manager falls back to the first level.
    settings.SetInt("LevelIndex", 7);
    settings.SetInt("HowManyLevels", -3);
    Build({true, true, true});
    EXPECT_EQ(manager->Index(), 0);
    EXPECT_EQ(manager->Level()->LevelNumber(), 1) << "a negative count is read as 0";
    manager->Previous();
    EXPECT_EQ(manager->Index(), 0) << "no wrap to the end";
    EXPECT_EQ(settings.GetInt("HowManyLevels"), 0);
    manager->GoToNextLevel();
    manager->GoToNextLevel();
    // Two completions led to index 2 and count 2; one step back lowers both by one, in the store
    // as well.
    manager->Previous();
    EXPECT_EQ(manager->Index(), 1);
    EXPECT_EQ(settings.GetInt("LevelIndex"), 1);
    EXPECT_EQ(settings.GetInt("HowManyLevels"), 1);
}

TEST_F(LevelManagerTest, AdvancingSendsTheLevelReachedEventWithTheNewNumber) {
    Build({true, true, true});
    manager->GoToNextLevel();
    const auto& records = scene.Service<Engine::Analytics>().Records();
    // Exactly one record: choosing the first level at the start sends no event, only the advance
    // does.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, "Levels:Reached:2");
}

// Beginning a level clears the roster's special ride and switches the water caustics to the
// level's own setting; a restart touches neither.
TEST_F(LevelManagerTest, BeginClearsTheSpecialRideAndSwitchesTheCausticsPerLevel) {
    Engine::ForwardRendererData& renderer = Engine::ForwardRendererData::Of(scene);
    Engine::WaterCausticsFeature& caustics = renderer.Add<Engine::WaterCausticsFeature>();
    Characters& roster = scene.CreateObject("Roster").AddComponent<Characters>();
    levels.push_back(std::make_shared<Level>());
    levels.push_back(std::make_shared<Level>());
    levels[1]->useWaterRenderer = true;
    manager = &scene.CreateObject("LevelManager").AddComponent<LevelManager>();
    manager->SetLevels(levels);
    manager->forwardRendererData = &renderer;
    scene.Step(1.0f / 60);
    EXPECT_FALSE(caustics.active) << "the first level has no water";

    manager->Next();
    // Set after Next, so that only Begin can have cleared it.
    roster.SetUsingSpecial(true);
    manager->Begin();
    EXPECT_TRUE(caustics.active);
    EXPECT_FALSE(roster.UsingSpecial());

    roster.SetUsingSpecial(true);
    // Both values are now the opposite of what Begin would leave on this water level, so a restart
    // that touched either would show.
    caustics.active = false;
    manager->Restart();
    EXPECT_TRUE(roster.UsingSpecial()) << "a restart keeps the ride the player chose";
    EXPECT_FALSE(caustics.active);

    manager->forwardRendererData = nullptr; // settings without the feature skip the switch
    // This level uses water, so a Begin that still reached the feature would have switched it on.
    manager->Begin();
    EXPECT_FALSE(caustics.active);
}

// A stored count near the largest integer must not overflow the level number, the next level's
// label or the level-reached event: the count is clamped and stops rising there.
struct BeatenCountClampTest : LevelManagerTest, ::testing::WithParamInterface<int> {};

// Adding one to the largest integer overflows, which is undefined for a signed int. The cap leaves
// room for the level number, one above the count, and the next level's label, two above it.
TEST_P(BeatenCountClampTest, ABeatenCountNearTheLargestIntegerIsClamped) {
    settings.SetInt("HowManyLevels", GetParam());
    Build({true, true, true});
    EXPECT_EQ(manager->Level()->LevelNumber(), LevelManager::MAX_LEVELS_BEATEN + 1);
    EXPECT_EQ(settings.GetInt("HowManyLevels"), LevelManager::MAX_LEVELS_BEATEN)
        << "put right in the store at once";
    manager->GoToNextLevel();
    // Completing a level at the cap leaves the count unchanged, so the number stays the same
    // however often the player advances.
    EXPECT_EQ(settings.GetInt("HowManyLevels"), LevelManager::MAX_LEVELS_BEATEN);
    const auto& records = scene.Service<Engine::Analytics>().Records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().name, "Levels:Reached:" + std::to_string(LevelManager::MAX_LEVELS_BEATEN + 1));
    manager->Begin();
    EXPECT_EQ(manager->Level()->LevelNumber(), LevelManager::MAX_LEVELS_BEATEN + 1);
}

// The largest integer and the one below it must be lowered to the cap; the cap itself must pass
// through unchanged.
INSTANTIATE_TEST_SUITE_P(Stored, BeatenCountClampTest,
                         ::testing::Values(std::numeric_limits<int>::max(),
                                           std::numeric_limits<int>::max() - 1,
                                           LevelManager::MAX_LEVELS_BEATEN));

TEST_F(LevelManagerTest, LabelsShowTheCurrentAndTheNextNumber) {
    settings.SetInt("HowManyLevels", 4);
    Engine::SceneObject& canvas = scene.CreateObject("Canvas");
    // Gets no manager on purpose, for the last check.
    auto& next = canvas.AddComponent<NextLevelLabel>();
    Build({true, true, true});
    // Labels enabled after the level was chosen: the current one shows it at once, the next one
    // waits for the next update.
    Engine::SceneObject& labels = scene.CreateObject("Labels");
    // Switched off before the labels are added, so they are not enabled until their manager is
    // set.
    labels.SetActive(false);
    auto& current = scene.CreateObject("CurrentLabel", &labels).AddComponent<CurrentLevelLabel>();
    current.SetLevelManager(manager);
    auto& late = scene.CreateObject("NextLabel", &labels).AddComponent<NextLevelLabel>();
    late.SetLevelManager(manager);
    labels.SetActive(true);
    // Four levels are beaten, so the current number is 5 and the next is 6.
    EXPECT_EQ(current.Text(), "Level 5");
    EXPECT_EQ(late.Text(), "");
    // Begin announces the level again, which is the update the late label was waiting for.
    manager->Begin();
    EXPECT_EQ(current.Text(), "Level 5");
    EXPECT_EQ(late.Text(), "Level 6");
    EXPECT_EQ(next.Text(), "") << "a label without a catalogue shows nothing";
}

namespace {

struct CatalogueCase {
    const char* name;
    std::vector<int> levels; // 1 randomizable, 0 not, -1 an empty slot
    bool sound;
    const char* fault; // part of the message when not sound
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the raw bytes.
void PrintTo(const CatalogueCase& c, std::ostream* os) {
    *os << c.name;
}

struct LevelCatalogueFaultsTest : ::testing::TestWithParam<CatalogueCase> {};

} // namespace

// A draw avoids the previous level, so a list of several levels needs at least two randomizable
// ones. With flags 0 and 1, once position 1 has been played no other candidate is left. A single
// level is accepted because it needs no draw.
TEST_P(LevelCatalogueFaultsTest, CatalogueThatCouldDrawForeverIsRejected) {
    const CatalogueCase& c = GetParam();
    std::vector<std::shared_ptr<Level>> levels;
    for (int flag : c.levels) {
        if (flag < 0) {
            levels.push_back(nullptr);
            continue;
        }
        levels.push_back(std::make_shared<Level>());
        levels.back()->SetRandomizable(flag == 1);
    }
    const auto faults = LevelManager::CatalogueFaults(levels, {});
    EXPECT_EQ(faults.empty(), c.sound);
    if (!c.sound) {
        ASSERT_FALSE(faults.empty());
        // Only a fragment of the first message is compared, so the rest of the wording may change
        // freely.
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
}

// The last argument names each test after its case, so case names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, LevelCatalogueFaultsTest,
                         ::testing::Values(CatalogueCase{"OneLevelNeverDraws", {0}, true, ""},
                                           CatalogueCase{"TwoRandomizable", {1, 0, 1}, true, ""},
                                           CatalogueCase{"OneRandomizableOfTwo", {0, 1}, false, "never end"},
                                           CatalogueCase{
                                               "NoneRandomizable", {0, 0, 0}, false, "Only 0 of the 3"},
                                           CatalogueCase{"Empty", {}, false, "empty"},
                                           CatalogueCase{"EmptySlot", {1, -1, 1}, false, "position 1"}),
                         [](const ::testing::TestParamInfo<CatalogueCase>& info) { return info.param.name; });

// The only randomizable level is at position 1 and is also the previous one, so no draw can
// succeed. The manager must settle for playing it again.
TEST_F(LevelManagerTest, DrawWithoutACandidateReplaysInsteadOfLoopingForever) {
    settings.SetInt("LevelCompleted1", 1);
    settings.SetInt("LevelPrevious", 1);
    Build({false, true}); // rejected by CatalogueFaults; must still not hang if it gets here
    EXPECT_EQ(manager->Index(), 1);
}
