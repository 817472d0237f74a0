/*
 * Tests how a road generator fills a grid of tracks and slots, comparing the outcome as a string
 * with one character per slot. A test gives the generator its track informations, starts the
 * scene, calls Generate with a level and reads the grid back. Where the outcome is random, the
 * scene's random source is reseeded before each run, so the tallies over a few hundred runs are
 * repeatable. The later tests feed in out-of-range numbers, missing templates and too many
 * informations, and look at both the faults validation lists and what generation does with them.
 */
#include "LevelFixtures.h"

#include "flow/Level.h"
#include "flow/LogCapture.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace Morvane;
using namespace LevelFixtures;

namespace {

// One-letter names keep the case tables below narrow enough to read as rows.
constexpr TrackAxis V = TrackAxis::Vertical;
constexpr TrackAxis H = TrackAxis::Horizontal;

struct RoadGenerationTest : ::testing::Test {
    Engine::Scene scene;
    Engine::MemorySettings settings;
    std::shared_ptr<const PlaceableTemplate> a = MakePlaceable("A");
    std::shared_ptr<const PlaceableTemplate> b = MakePlaceable("B");
    std::shared_ptr<const PlaceableTemplate> c = MakePlaceable("C");
    std::shared_ptr<const PlaceableTemplate> m1 = MakePlaceable("M", true);
    std::shared_ptr<const PlaceableTemplate> m2 = MakePlaceable("N", true);
    std::shared_ptr<Level> handcrafted = std::make_shared<Level>();
    std::shared_ptr<Level> repeating = std::make_shared<Level>();

    // The second argument sets the two levels apart: a repeating level lets a monster track pick
    // its kind at random, a handcrafted one does not.
    RoadGenerationTest() {
        scene.SetSettings(&settings);
        handcrafted->Initialize(0, false);
        repeating->Initialize(7, true);
    }

    // Informations and the randomized flag are set before the scene starts. Tests that need
    // objects in the holders beforehand build the grid themselves, because the scene is already
    // running when this returns.
    Grid Start(int tracks, int slots, std::vector<TrackInformation> informations, bool randomized = false) {
        Grid grid = BuildGrid(scene, nullptr, tracks, slots);
        grid.generator->SetInformations(std::move(informations));
        grid.generator->SetRandomized(randomized);
        scene.Start();
        return grid;
    }
    // One generation, then the frame ends so that what it cleared is really gone.
    std::string Generate(Grid& grid, const std::shared_ptr<Level>& level) {
        // Seeding is left to the caller and has to come before this call. The grid is read after
        // the step, so repeated runs on the same grid do not pile up old copies.
        grid.generator->Generate(level);
        scene.Step(1.0f / 60);
        return grid.Read();
    }
};

} // namespace

// For a single placeable the run length is the smallest of the count (raised to at least 1), the
// slots on the track and the number of tracks. Count 10 with 5 tracks of 8 slots gives 5 copies,
// and with 5 tracks of 3 slots it gives 3.
struct VerticalCase {
    int count, tracks, slots, track;
    const char* expected;
};

TEST_F(RoadGenerationTest, VerticalFillStopsAtCountTrackEndOrNumberOfTracks) {
    const VerticalCase cases[] = {
        {10, 5, 8, 3, "........|........|AAAAA...|........|........"}, // capped by the 5 tracks
        {3, 5, 8, 1, "AAA.....|........|........|........|........"},
        {10, 5, 3, 2, "...|AAA|...|...|..."}, // the track runs out
        {0, 2, 4, 2, "....|A..."},            // at least one copy
        {4, 2, 6, 1, "AA....|......"},        // 2 tracks cap the run at 2
    };
    for (const VerticalCase& k : cases) {
        Engine::Scene local;
        local.SetSettings(&settings);
        Grid grid = BuildGrid(local, nullptr, k.tracks, k.slots);
        grid.generator->SetInformations({Info(V, k.track, {{k.count, a}})});
        local.Start();
        grid.generator->Generate(handcrafted);
        EXPECT_EQ(grid.Read(), k.expected) << "count " << k.count << " on track " << k.track;
    }
}

// A row takes one slot per track, starting at track 1, so count 2 on row 3 fills the third slot of
// tracks 1 and 2. Unlike a vertical run it has no minimum: count 0 places nothing.
TEST_F(RoadGenerationTest, HorizontalFillCrossesTracksAtOneRow) {
    const std::pair<int, const char*> cases[] = {
        {2, "..A..|..A..|.....|.....|....."}, // Count 2 on row 3: tracks 1 and 2
        {9, "..A..|..A..|..A..|..A..|..A.."}, // stops at the last track
        {0, ".....|.....|.....|.....|....."},
    };
    for (const auto& [count, expected] : cases) {
        Engine::Scene local;
        local.SetSettings(&settings);
        Grid grid = BuildGrid(local, nullptr, 5, 5);
        grid.generator->SetInformations({Info(H, 3, {{count, a}})});
        local.Start();
        grid.generator->Generate(handcrafted);
        EXPECT_EQ(grid.Read(), expected) << "count " << count;
    }
}

// With two placeables the cap by number of tracks does not apply, or this single track would hold
// one copy. The run goes on until the slots are full and the second kind is cut short: A first
// gives AABB, B first gives BBB and then a single A.
TEST_F(RoadGenerationTest, MixedInformationsFollowEachOtherInEitherOrderWithEqualChance) {
    Grid grid = Start(1, 4, {Info(V, 1, {{2, a}, {3, b}})});
    std::map<std::string, int> seen;
    constexpr int runs = 400;
    for (int run = 0; run < runs; ++run) {
        scene.GetRandom().Seed(static_cast<std::uint64_t>(run) + 1);
        ++seen[Generate(grid, handcrafted)];
    }
    ASSERT_EQ(seen.size(), 2u) << "only the two orders may appear";
    // An even split of 400 runs is 200 each, and the bound is 140, which leaves room for chance
    // but still catches a lopsided draw.
    EXPECT_GT(seen["AABB"], runs * 35 / 100);
    EXPECT_GT(seen["BBBA"], runs * 35 / 100);
}

// Monster kinds are not mixed on a track as obstacles are: one kind is chosen and fills all three
// slots. A handcrafted level takes the first one listed whatever the seed, which is why it too
// goes through all 200 runs.
TEST_F(RoadGenerationTest, MonsterTrackHoldsOneKindFirstWhenHandcraftedRandomWhenRepeating) {
    Grid grid = Start(3, 3, {Info(V, 2, {{3, m1}, {3, m2}})});
    struct Case {
        std::shared_ptr<Level> level;
        std::set<std::string> allowed;
        bool bothKinds;
    };
    const Case cases[] = {
        {handcrafted, {"...|MMM|..."}, false},
        {repeating, {"...|MMM|...", "...|NNN|..."}, true},
        {nullptr, {"...|MMM|...", "...|NNN|..."}, true}, // no level counts as not handcrafted
    };
    // The cases share one grid, so each run also has to clear what the previous case left behind.
    for (const Case& k : cases) {
        std::map<std::string, int> seen;
        for (int run = 0; run < 200; ++run) {
            scene.GetRandom().Seed(static_cast<std::uint64_t>(run) + 11);
            ++seen[Generate(grid, k.level)];
        }
        // The loop variable hides the outer grid here and is the string that was read, not the
        // generator's grid.
        for (const auto& [grid, times] : seen)
            EXPECT_TRUE(k.allowed.contains(grid)) << grid;
        if (k.bothKinds) {
            // An even split of 200 runs would give about 100 of each kind, so 70 is a loose lower
            // bound.
            EXPECT_GT(seen["...|MMM|..."], 70);
            EXPECT_GT(seen["...|NNN|..."], 70);
        }
    }
}

// All three informations name track 1, so without the random draw they would compete for the same
// track. Three used tracks showing three different letters prove that no number was drawn twice in
// a run.
TEST_F(RoadGenerationTest, RandomizedGeneratorGivesDistinctTracksAndIgnoresTheirOwnNumbers) {
    Grid grid = Start(5, 2, {Info(V, 1, {{1, a}}), Info(V, 1, {{1, b}}), Info(V, 1, {{1, c}})}, true);
    std::map<int, int> trackUse;
    for (int run = 0; run < 300; ++run) {
        scene.GetRandom().Seed(static_cast<std::uint64_t>(run) + 5);
        const std::string read = Generate(grid, handcrafted);
        std::set<char> kinds;
        int used = 0;
        for (std::size_t t = 0; t < 5; ++t) {
            // Looking at the first slot is enough, because a vertical run of one copy starts
            // there. The stride of 3 depends on the grid having two slots per track and must
            // change with it.
            const char first = read[t * 3]; // "xy|" per track
            if (first == '.') continue;
            ++used;
            ++trackUse[static_cast<int>(t) + 1];
            kinds.insert(first);
        }
        ASSERT_EQ(used, 3) << read;
        ASSERT_EQ(kinds, (std::set<char>{'A', 'B', 'C'})) << read;
    }
    // Three of five tracks are used in each run, so an even draw over 300 runs uses each track
    // about 180 times.
    for (int t = 1; t <= 5; ++t)
        EXPECT_GT(trackUse[t], 120) << "track " << t << " is drawn too rarely";
}

TEST_F(RoadGenerationTest, RegenerationReplacesEveryPlaceableAndLeavesTheBoss) {
    Grid grid = BuildGrid(scene, nullptr, 3, 2);
    // The template already carries a placeable in a generated slot and the boss in another.
    Engine::SceneObject& carried = scene.Instantiate(c->Template(), grid.holders[0][1]);
    scene.CreateObject("Boss", grid.holders[1][0]).AddComponent<LevelBossSpawn>();
    // The row of three starts on track 1, meets the boss on track 2 and would reach track 3, where
    // the vertical run nevertheless ends up holding both slots. The boss uses up one of the row's
    // three places and is not replaced.
    grid.generator->SetInformations({Info(H, 1, {{3, a}}), Info(V, 3, {{2, b}})});
    scene.Start();
    // A Ref turns false once its object is gone, so it can still be tested after the clearing,
    // when a plain pointer would dangle.
    Engine::Ref<Engine::SceneObject> carriedRef(carried);

    EXPECT_EQ(Generate(grid, handcrafted), "A.|X.|BB") << "the boss slot counts as used by the row";
    EXPECT_FALSE(carriedRef) << "a placeable the template carried is cleared too";

    std::vector<Engine::Ref<Engine::SceneObject>> first;
    // This gathers the boss along with the placed copies, as it is also the first child of its
    // holder. The loop after the second generation therefore has to leave it out.
    for (auto& track : grid.holders)
        for (Engine::SceneObject* holder : track)
            if (holder->ChildCount()) first.emplace_back(holder->Child(0));
    Engine::Ref<Engine::SceneObject> boss(grid.holders[1][0]->Child(0));

    EXPECT_EQ(Generate(grid, handcrafted), "A.|X.|BB");
    for (const auto& old : first)
        if (old.Get() != boss.Get()) {
            EXPECT_FALSE(old) << "every earlier placeable is replaced";
        }
    EXPECT_TRUE(boss);
    EXPECT_EQ(boss->Parent(), grid.holders[1][0]);
}

// The template root is moved and scaled on purpose. Had the copy kept that position, it would
// stand at (3, 4, 15) under a holder at (0, 0, 10), but it must sit exactly on the holder at scale
// 1.
TEST_F(RoadGenerationTest, PlacedCopyIsResetUnderTheHolder) {
    auto shifted = MakePlaceable("S", false, [](Engine::SceneObject& root) {
        root.SetLocalPosition({3, 4, 5});
        root.SetLocalScale({2, 2, 2});
    });
    Grid grid = Start(1, 1, {Info(V, 1, {{1, shifted}})});
    grid.holders[0][0]->SetLocalPosition({0, 0, 10});
    grid.generator->Generate(handcrafted);
    Engine::SceneObject* placed = grid.holders[0][0]->Child(0);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(placed->LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(placed->Position(), glm::vec3(0, 0, 10));
}

// An empty list of informations means "leave the slots alone", not "clear them", so C survives
// here although a configured generator removes what the template carried.
TEST_F(RoadGenerationTest, GeneratorWithoutInformationsKeepsTheTemplatePlaceables) {
    Grid grid = BuildGrid(scene, nullptr, 1, 2);
    scene.Instantiate(c->Template(), grid.holders[0][0]);
    scene.Start();
    EXPECT_EQ(Generate(grid, handcrafted), "C.");
    EXPECT_EQ(grid.generator->GetLevel(), handcrafted) << "the level is remembered all the same";
}

// Numbers start at 1 and the upper ends are included: track 5 of 5 and row 8 of 8 are sound. The
// randomized grid is 5 by 5 because a draw can go up to 5, and a smaller grid would be a fault of
// its own.
TEST_F(RoadGenerationTest, SoundGeneratorHasNoFaults) {
    Grid grid = Start(5, 8, {Info(V, 5, {{3, a}}), Info(H, 8, {{2, b}})});
    EXPECT_TRUE(grid.generator->Validate().empty());
    Engine::Scene other;
    Grid randomized = BuildGrid(other, nullptr, 5, 5);
    randomized.generator->SetRandomized(true);
    randomized.generator->SetInformations({Info(V, 0, {{1, a}}), Info(H, 99, {{1, b}})});
    EXPECT_TRUE(randomized.generator->Validate().empty()) << "a randomized generator ignores its own numbers";
}

// A null expected grid skips the comparison, as the result then depends on the draw. An empty
// warning likewise skips that check and does not claim that nothing was logged.
struct FaultCase {
    const char* name;
    int tracks, slots;
    bool randomized;
    std::vector<TrackInformation> informations;
    const char* fault;    // part of the validation text; empty for a sound configuration
    const char* warning;  // part of the warning logged while generating
    const char* expected; // the grid after generating
};

TEST_F(RoadGenerationTest, ConfigurationFaultsAreSkippedWithAWarningAndListedByValidation) {
    // In the case with six informations, five take the five track numbers and the sixth, the only
    // B, finds none left, so the grid shows five A. In the first case the bad entry for track 4 is
    // dropped while the valid one for track 1 is still placed.
    const FaultCase cases[] = {
        {"track beyond the grid",
         3,
         2,
         false,
         {Info(V, 4, {{1, a}}), Info(V, 1, {{1, b}})},
         "names number 4, beyond the generator's 3 tracks",
         "track 4 is outside its 3 tracks",
         "B.|..|.."},
        {"track zero", 2, 2, false, {Info(V, 0, {{1, a}})}, "start at 1", "track 0 is outside", "..|.."},
        {"row at the last slot is sound", 2, 3, false, {Info(H, 3, {{2, a}})}, "", "", "..A|..A"},
        {"missing template",
         2,
         2,
         false,
         {Info(V, 1, {{2, nullptr}})},
         "placeable 1 has no template",
         "missing template",
         "..|.."},
        {"six randomized informations",
         5,
         1,
         true,
         {Info(V, 1, {{1, a}}), Info(V, 1, {{1, a}}), Info(V, 1, {{1, a}}), Info(V, 1, {{1, a}}),
          Info(V, 1, {{1, a}}), Info(V, 1, {{1, b}})},
         "randomized with 6 track informations",
         "no track number left for information 6",
         "A|A|A|A|A"},
        {"randomized on three tracks",
         3,
         1,
         true,
         {Info(V, 1, {{1, a}})},
         "can draw number 5, beyond the generator's 3 tracks",
         "",
         nullptr},
        {"randomized rows on short tracks",
         2,
         4,
         true,
         {Info(H, 1, {{1, a}})},
         "(horizontal) can draw number 5, beyond the 4 slots of track 1",
         "",
         nullptr},
    };
    for (const FaultCase& k : cases) {
        SCOPED_TRACE(k.name);
        Engine::Scene local;
        local.SetSettings(&settings);
        Grid grid = BuildGrid(local, nullptr, k.tracks, k.slots);
        grid.generator->SetRandomized(k.randomized);
        grid.generator->SetInformations(k.informations);
        local.Start();

        const std::vector<std::string> faults = grid.generator->Validate();
        if (!*k.fault) {
            // The streamed text is evaluated only if the check fails, and then the list has at
            // least one entry, so front() is not called on an empty vector.
            EXPECT_TRUE(faults.empty()) << faults.front();
        } else {
            ASSERT_FALSE(faults.empty());
            bool named = false;
            // A configuration can produce several faults, so the expected text may be in any of
            // them.
            for (const std::string& fault : faults)
                named = named || fault.find(k.fault) != std::string::npos;
            EXPECT_TRUE(named) << faults.front();
            EXPECT_NE(faults.front().find("Generator"), std::string::npos) << "a fault says where";
        }

        // The capture starts after Validate, so a matching warning must come from generating.
        LogCapture capture;
        grid.generator->Generate(handcrafted);
        if (*k.warning) {
            EXPECT_TRUE(capture.Contains(spdlog::level::warn, k.warning));
        }
        if (k.expected) {
            EXPECT_EQ(grid.Read(), k.expected);
        }
        local.Step(1.0f / 60);
    }
}

TEST_F(RoadGenerationTest, RowBeyondOneTrackIsAFaultAndLeavesThatTrackOut) {
    // Tracks of unequal length: row 3 exists on track 2 only.
    Grid grid = BuildGrid(scene, nullptr, 2, 2);
    // The first two steps up from the holder lead to its slot and then to track 2, which makes the
    // new slot that track's third. Its holder is also added to the grid's own list, since Read()
    // would otherwise not show it.
    Engine::SceneObject& extraSlot = scene.CreateObject("Slot3", grid.holders[1][0]->Parent()->Parent());
    Engine::SceneObject& extraHolder = scene.CreateObject("Holder", &extraSlot);
    extraSlot.AddComponent<Slot>().SetHolder(&extraHolder);
    grid.holders[1].push_back(&extraHolder);
    grid.generator->SetInformations({Info(H, 3, {{2, a}})});
    scene.Start();

    const std::vector<std::string> faults = grid.generator->Validate();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("beyond the 2 slots of track 1"), std::string::npos) << faults[0];
    LogCapture capture;
    // Count 2 spans both tracks. Track 1 has no row 3 and is passed over with a warning, and that
    // must not stop the row from placing its copy on track 2.
    EXPECT_EQ(Generate(grid, handcrafted), "..|..A");
    EXPECT_TRUE(capture.Contains(spdlog::level::warn, "row 3 is beyond the slots of track 1"));
}
