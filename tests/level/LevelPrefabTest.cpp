/*
 * Tests what a level prefab works out when it is initialized, namely encounter labels, level type,
 * theme and boss spawn, and which faults its validation lists. A test lays out roads, encounters
 * and generators in a scene, starts the scene and then passes a level asset to Initialize.
 * Generation is part of that call, so labels and type have to reflect what the generators placed
 * or cleared. Validation works from the layout alone, and two tests run it without starting the
 * scene. Tests that loop over a table of cases build a new scene for each pass, so no road or
 * themable carries over.
 */
#include "LevelFixtures.h"

#include "flow/Level.h"
#include "flow/LogCapture.h"
#include "level/AllThemes.h"
#include "level/LevelTheme.h"
#include "level/TapRoads.h"
#include "level/TextureColorChanger.h"
#include "level/UpdatableTheme.h"
#include "platform/render/Camera.h"
#include "platform/render/MaterialOverrides.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>

#include <set>

using namespace Morvane;
using namespace LevelFixtures;

namespace {

// A themable that remembers what it was given.
class RecordingTheme : public UpdatableTheme {
public:
    using UpdatableTheme::UpdateTheme;
    // Counting the calls lets a test tell "never themed" from "themed once", which the stored name
    // alone could not show for a theme with an empty name.
    void UpdateTheme(const LevelTheme& theme, LevelPrefab* prefab) override {
        _lastTheme = theme.Name;
        _prefab = prefab;
        ++_updates;
    }
    const std::string& LastTheme() const { return _lastTheme; }
    const LevelPrefab* LastPrefab() const { return _prefab; }
    int Updates() const { return _updates; }

private:
    std::string _lastTheme;
    const LevelPrefab* _prefab = nullptr;
    int _updates = 0;
};

// A tap-road finale with one tinted marker below `root`.
TapRoads& AddTapRoads(Engine::Scene& scene, Engine::SceneObject* root) {
    // The marker gets a renderer as well as a colour changer because Colored() reads the tint
    // through the changer's renderer. Without the renderer it would report false even after a
    // successful tint.
    Engine::SceneObject& finale = scene.CreateObject("TapRoads", root);
    Engine::SceneObject& marker = scene.CreateObject("Marker", &finale);
    marker.AddComponent<Engine::Renderer>();
    marker.AddComponent<TextureColorChanger>();
    return finale.AddComponent<TapRoads>();
}

// The finale's marker has been tinted.
bool Colored(const TapRoads& tap) {
    // The tint shows up as a property block on the marker's renderer. A missing changer or
    // renderer also yields false, so a false result on its own does not prove that a marker
    // exists.
    const auto* changer = tap.Object().GetComponentInChildren<TextureColorChanger>(true);
    return changer && changer->GetRenderer() && changer->GetRenderer()->HasPropertyBlock();
}

struct LevelPrefabTest : ::testing::Test {
    Engine::Scene scene;
    Engine::MemorySettings settings;
    Engine::Camera* camera = nullptr;
    std::shared_ptr<Level> level = std::make_shared<Level>();
    std::shared_ptr<const PlaceableTemplate> obstacle = MakePlaceable("A");
    std::shared_ptr<const PlaceableTemplate> monster = MakeMonster("M");

    // The camera exists before any level is built, since numbered encounters are expected to hold
    // it as their label camera. The shared level is initialized as not repeating, so it does not
    // ask for a random theme.
    LevelPrefabTest() {
        scene.SetSettings(&settings);
        camera = &scene.CreateObject("Main Camera").AddComponent<Engine::Camera>();
        level->Initialize(0, false);
    }

    // Three roads: two template encounters on the first, only obstacles generated on the second,
    // three monsters generated on the third; five encounters in all.
    LevelLayout ThreeRoads() {
        // The third grid needs its three tracks as well as three slots, because a lone placeable's
        // vertical run is capped by the number of tracks. Count 3 on a 3 by 3 grid gives three
        // monsters, and with the two template encounters that makes five. Changing a grid size
        // here changes the totals the tests expect.
        LevelLayout layout = BuildLevel(scene, 3);
        AddEncounter(*layout.roads[0], "First");
        AddEncounter(*layout.roads[0], "Second");
        BuildGrid(scene, layout.roads[1], 2, 3)
            .generator->SetInformations({Info(TrackAxis::Vertical, 1, {{2, obstacle}})});
        Grid third = BuildGrid(scene, layout.roads[2], 3, 3);
        third.generator->SetInformations({Info(TrackAxis::Vertical, 2, {{3, monster}})});
        return layout;
    }
};

} // namespace

// The label number counts roads that have an encounter, while the total counts the encounters
// themselves. Road 1 gives 1 of 5, road 2 is passed over without using up a number, and road 3
// gives 2 of 5. The remaining three encounters keep 0 of 0.
TEST_F(LevelPrefabTest, GeneratedLevelNumbersTheFirstEncounterOfEachRoadOutOfAll) {
    LevelLayout layout = ThreeRoads();
    scene.Start();
    layout.prefab->Initialize(level);

    const std::vector<MonsterEncounter*> encounters = layout.prefab->GetEncounters();
    ASSERT_EQ(encounters.size(), 5u);
    std::vector<std::pair<int, int>> labels;
    for (MonsterEncounter* e : encounters)
        labels.emplace_back(e->LabelNumber(), e->LabelTotal());
    const std::vector<std::pair<int, int>> expected = {{1, 5}, {0, 0}, {2, 5}, {0, 0}, {0, 0}};
    EXPECT_EQ(labels, expected) << "road 2 has none; only firsts of roads are numbered";
    EXPECT_EQ(encounters[0]->LabelCamera(), camera);
    EXPECT_EQ(encounters[2]->LabelCamera(), camera);
    EXPECT_EQ(encounters[1]->LabelCamera(), nullptr) << "an unnumbered encounter is left alone";
    EXPECT_EQ(layout.prefab->LevelType(), LevelType::Legendary);
}

// An old level keeps what its template holds: two encounters on road 1 and the one added to road
// 3, labelled 1 to 3 of 3. Had the generator on road 3 run, its three monsters would have raised
// the count.
TEST_F(LevelPrefabTest, OldLevelIsNotGeneratedAndNumbersEveryEncounterInOrder) {
    LevelLayout layout = ThreeRoads();
    AddEncounter(*layout.roads[2], "Third");
    level->SetOld(true);
    scene.Start();
    layout.prefab->Initialize(level);

    const std::vector<MonsterEncounter*> encounters = layout.prefab->GetEncounters();
    ASSERT_EQ(encounters.size(), 3u) << "the generators did not run";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(encounters[static_cast<std::size_t>(i)]->LabelNumber(), i + 1);
        EXPECT_EQ(encounters[static_cast<std::size_t>(i)]->LabelTotal(), 3);
    }
}

// The first road has an encounter in all four cases, which shows that it has no say in the type.
// An encounter on the last road gives Legendary, otherwise tap roads give Tap, and with neither
// the level is Normal.
TEST_F(LevelPrefabTest, LevelTypeFromTheLastRoadThenTheTapRoads) {
    struct Case {
        bool encounterOnLast, tapRoads;
        LevelType type;
        bool initialized, colored;
    };
    const Case cases[] = {
        {false, false, LevelType::Normal, false, false},
        {false, true, LevelType::Tap, true, true},
        {true, true, LevelType::Legendary, false, false}, // the encounter wins; the tap roads stay untouched
        {true, false, LevelType::Legendary, false, false},
    };
    for (const Case& k : cases) {
        Engine::Scene local;
        local.SetSettings(&settings);
        LevelLayout layout = BuildLevel(local, 2);
        AddEncounter(*layout.roads[0]);
        if (k.encounterOnLast) AddEncounter(*layout.roads[1]);
        TapRoads* tap = k.tapRoads ? &AddTapRoads(local, layout.root) : nullptr;
        local.Start();
        // The capture has to exist before Initialize, as the warning about uncoloured tap roads is
        // logged during that call. It is expected in just one of the four cases, the one with both
        // an encounter on the last road and a finale.
        LogCapture capture;
        layout.prefab->Initialize(level);
        SCOPED_TRACE(testing::Message()
                     << "encounter on last " << k.encounterOnLast << ", tap " << k.tapRoads);
        EXPECT_EQ(layout.prefab->LevelType(), k.type);
        EXPECT_EQ(layout.prefab->TapRoads(), tap);
        if (tap) {
            EXPECT_EQ(tap->Initialized(), k.initialized);
            EXPECT_EQ(Colored(*tap), k.colored);
        }
        EXPECT_EQ(capture.Contains(spdlog::level::warn, "left uncoloured"), k.encounterOnLast && k.tapRoads);
    }
}

TEST_F(LevelPrefabTest, EncounterClearedByGenerationNoLongerCountsOrDecidesTheType) {
    // The template carries an encounter in a slot of the last road that generation refills.
    LevelLayout layout = BuildLevel(scene, 2);
    AddEncounter(*layout.roads[0]);
    Grid last = BuildGrid(scene, layout.roads[1], 1, 2);
    // The row placed by the generator covers this same first slot, so the monster must give way to
    // the obstacle. The test does not step the scene before it counts, so a cleared encounter must
    // drop out even though the frame has not ended. One encounter remains, on road 1, and with
    // none left on the last road the finale decides the type.
    scene.Instantiate(monster->Template(), last.holders[0][0]);
    last.generator->SetInformations({Info(TrackAxis::Horizontal, 1, {{1, obstacle}})});
    TapRoads& tap = AddTapRoads(scene, layout.root);
    scene.Start();
    layout.prefab->Initialize(level);

    EXPECT_EQ(layout.prefab->GetEncounters().size(), 1u);
    EXPECT_EQ(layout.prefab->GetEncounters()[0]->LabelTotal(), 1);
    EXPECT_EQ(layout.prefab->LevelType(), LevelType::Tap);
    EXPECT_TRUE(Colored(tap));
}

// The level's own theme is deliberately absent from the AllThemes list, so a repeating level that
// still used it would add "Forest" to the names seen and fail.
TEST_F(LevelPrefabTest, ThemeIsTheLevelsOwnOrARandomOneWhenRepeating) {
    auto forest = std::make_shared<const LevelTheme>(LevelTheme{"Forest"});
    std::vector<std::shared_ptr<const LevelTheme>> all = {
        std::make_shared<const LevelTheme>(LevelTheme{"Ice"}),
        std::make_shared<const LevelTheme>(LevelTheme{"Lava"})};
    struct Case {
        bool repeating;
        std::shared_ptr<const LevelTheme> own;
        std::set<std::string> allowed; // empty: the themables are left as they are
    };
    const Case cases[] = {
        {false, forest, {"Forest"}},
        {false, nullptr, {}},
        {true, forest, {"Ice", "Lava"}},
    };
    for (const Case& k : cases) {
        std::set<std::string> seen;
        // Twenty fixed seeds give the random choice room to reach both listed themes. The final
        // comparison is for equality, so a theme that never comes up fails the test just as a
        // wrong one does.
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            Engine::Scene local;
            local.SetSettings(&settings);
            local.GetRandom().Seed(seed);
            local.CreateObject("Themes").AddComponent<AllThemes>().SetThemes(all);
            // One themable sits outside the level root and one below it. Both must get the same
            // theme, so the update has to reach the whole scene and not just the level's own
            // objects.
            RecordingTheme& outside = local.CreateObject("Sky").AddComponent<RecordingTheme>();
            LevelLayout layout = BuildLevel(local, 1);
            RecordingTheme& inside = local.CreateObject("Ground", layout.root).AddComponent<RecordingTheme>();
            local.Start();
            auto asset = std::make_shared<Level>();
            asset->SetTheme(k.own);
            asset->Initialize(3, k.repeating);
            layout.prefab->Initialize(asset);
            // With no theme to apply, the set of seen names stays empty and would match in any
            // case. The real check is that neither themable was updated.
            if (k.allowed.empty()) {
                EXPECT_EQ(outside.Updates() + inside.Updates(), 0);
                continue;
            }
            ASSERT_EQ(outside.Updates(), 1);
            EXPECT_EQ(outside.LastTheme(), inside.LastTheme());
            EXPECT_EQ(inside.LastPrefab(), layout.prefab);
            seen.insert(inside.LastTheme());
        }
        EXPECT_EQ(seen, k.allowed) << "repeating " << k.repeating;
    }
}

// Both levels share one scene, so the second one also proves that the search stays below its own
// root and does not pick up the other level's boss.
TEST_F(LevelPrefabTest, BossSpawnIsFoundOrLeftEmpty) {
    LevelLayout with = BuildLevel(scene, 1, "With");
    LevelBossSpawn& boss = scene.CreateObject("Boss", with.roads[0]).AddComponent<LevelBossSpawn>();
    LevelLayout without = BuildLevel(scene, 1, "Without");
    scene.Start();
    with.prefab->Initialize(level);
    without.prefab->Initialize(level);
    EXPECT_EQ(with.prefab->LevelBossSpawn(), &boss);
    EXPECT_EQ(without.prefab->LevelBossSpawn(), nullptr);
    EXPECT_EQ(with.prefab->Level(), level);
}

TEST_F(LevelPrefabTest, LevelWithoutRoadsIsNormalWithAWarningAndAFault) {
    LevelLayout layout = BuildLevel(scene, 0);
    // This encounter hangs directly on the root, outside any road. It must not turn the level
    // Legendary, because the type is taken from the last road and there is none.
    AddEncounter(*layout.root);
    scene.Start();
    LogCapture capture;
    layout.prefab->Initialize(level);
    EXPECT_EQ(layout.prefab->LevelType(), LevelType::Normal);
    EXPECT_TRUE(capture.Contains(spdlog::level::warn, "has no road below its maps"));
    const std::vector<std::string> faults = layout.prefab->Validate();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("has no road below its maps"), std::string::npos);
}

// Legendary would win over the finale at run time, so validation reports the combination
// beforehand. It has to look at the generator's informations as well as the objects already there,
// since a monster that is yet to be placed causes the same clash.
TEST_F(LevelPrefabTest, ValidationNamesATapFinaleWithAnEncounterOnTheLastRoad) {
    struct Case {
        const char* name;
        bool templateEncounter, generatedMonster;
        bool fault;
    };
    const Case cases[] = {
        {"no encounter on the last road", false, false, false},
        {"template encounter", true, false, true},
        {"generator that places monsters", false, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Engine::Scene local; // validation needs no started scene
        LevelLayout layout = BuildLevel(local, 2);
        local.CreateObject("TapRoads", layout.root).AddComponent<TapRoads>();
        if (k.templateEncounter) AddEncounter(*layout.roads[1]);
        Grid grid = BuildGrid(local, layout.roads[1], 2, 2);
        // Both entries ask for one copy on track 1 of a 2 by 2 grid, which is in range, so the
        // finale clash is the only fault that can appear. The monster comes second in the list, so
        // checking just the first placeable would miss it.
        grid.generator->SetInformations(
            {Info(TrackAxis::Vertical, 1, {{1, obstacle}, {1, k.generatedMonster ? monster : obstacle}})});
        const std::vector<std::string> faults = layout.prefab->Validate();
        EXPECT_EQ(faults.size(), k.fault ? 1u : 0u);
        if (!faults.empty()) {
            EXPECT_NE(faults[0].find("tap-road finale"), std::string::npos) << faults[0];
        }
    }
}

// Faults are expected in road order, and each text carries the full object path. That path is what
// tells two generators with the same name apart.
TEST_F(LevelPrefabTest, ValidationGathersTheFaultsOfEveryGenerator) {
    LevelLayout layout = BuildLevel(scene, 2);
    BuildGrid(scene, layout.roads[0], 2, 2)
        .generator->SetInformations({Info(TrackAxis::Vertical, 3, {{1, obstacle}})});
    BuildGrid(scene, layout.roads[1], 2, 2)
        .generator->SetInformations({Info(TrackAxis::Horizontal, 4, {{1, obstacle}})});
    const std::vector<std::string> faults = layout.prefab->Validate();
    ASSERT_EQ(faults.size(), 3u); // one track, then the row on each of two tracks
    EXPECT_NE(faults[0].find("Level/Maps/Road1/Generator"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("Level/Maps/Road2/Generator"), std::string::npos) << faults[1];
}
