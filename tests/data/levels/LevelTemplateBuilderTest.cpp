/*
 * Builds levels and placeables from small JSON files and checks the scene objects that come out.
 * Load writes a one-level asset folder, loads it through AssetCheck and instantiates the level's
 * prefab; tests then look objects up by path. Layout can be checked straight after Load, while
 * tests of generated content first call Initialize on the level and then on the prefab. Tests of
 * further templates write more files into the same folder and load it a second time into a library
 * of their own.
 */
#include "data/TempAssetFolder.h"

#include "combat/BossEjectLine.h"
#include "combat/DefaultObstacle.h"
#include "combat/EncounterDetector.h"
#include "combat/LandingStripSegment.h"
#include "combat/LandingStripSpawner.h"
#include "combat/LevelBossSpawn.h"
#include "combat/MonsterEncounter.h"
#include "combat/MonsterVictoryLogic.h"
#include "combat/PickableGem.h"
#include "combat/PickableKey.h"
#include "combat/TakeControlMonsterVictoryLogic.h"
#include "data/AssetCheck.h"
#include "data/AssetLibrary.h"
#include "flow/Level.h"
#include "level/LevelPrefab.h"
#include "level/LiveHierarchy.h"
#include "level/Placeable.h"
#include "level/Road.h"
#include "level/RoadGeneration.h"
#include "level/Slot.h"
#include "level/TapRoads.h"
#include "level/Track.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/MaterialOverrides.h"
#include "platform/render/WorldLabel.h"
#include "platform/settings/MemorySettings.h"

#include <glm/geometric.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Morvane {
namespace {

using Testing::TempAssetFolder;

// Compares by the length of the difference, so float rounding passes. It works for positions and
// for colours, since glm::length takes vec3 and vec4 alike.
MATCHER_P(Near, expected, "") {
    return glm::length(arg - expected) < 1e-3f;
}

// A straight course along +Z, 100 long, so every position can be worked out by hand.
class LevelTemplateBuilder : public ::testing::Test {
protected:
    // Builds the course from instanceFields, which is spliced into the "instance" object after
    // "path" and a comma. It must therefore be one or more JSON members without outer braces, such
    // as "roads": [{}].
    void Load(const std::string& instanceFields) {
        folder = std::make_unique<TempAssetFolder>(std::map<std::string, std::string>{
            {"catalogue.json", R"({"levels": ["course"]})"},
            {"levels/course.json",
             R"({"category": "land", "instance": {"path": {"points": [[0,0,0],[0,0,100]]}, )" +
                 instanceFields + "}}"},
            {"placeables/gem.json", R"({"kind": "gem"})"},
            // Noticed 5 ahead, so that it can stand in the first slot of the course.
            {"placeables/ogre.json", R"({"kind": "encounter", "detectorDistance": 5})"},
        });
        AssetFaults faults;
        library = AssetCheck::Load(folder->Path(), faults);
        // A fault in the JSON a test passed in stops Load here and prints the fault list, before
        // the level is looked up.
        ASSERT_TRUE(faults.Empty()) << faults.Format("");
        scene.SetSettings(&settings);
        scene.Start();
        level = library->FindLevel("course");
        // The scene owns the instance; root and prefab only point into it.
        root = &scene.Instantiate(*level->LevelPrefab());
        prefab = root->GetComponent<LevelPrefab>();
        ASSERT_TRUE(prefab);
    }
    // Looks up a slash-separated path below the level's root. A missing object fails the test but
    // yields the root, so callers can use the reference without a null check and later
    // expectations still run.
    Engine::SceneObject& Find(const std::string& path) const {
        Engine::SceneObject* found = root->Find(path);
        EXPECT_TRUE(found) << path;
        return found ? *found : *root;
    }

    // Declared first and so destroyed last: the directory stays on disk for the whole test, which
    // lets tests Write more files and load again.
    std::unique_ptr<TempAssetFolder> folder;
    std::unique_ptr<AssetLibrary> library;
    Engine::Scene scene;
    Engine::MemorySettings settings;
    std::shared_ptr<Level> level;
    Engine::SceneObject* root = nullptr;
    LevelPrefab* prefab = nullptr;
};

// Two roads share the 100 long path, so each takes 50 and the second runs from z 50 to 100.
TEST_F(LevelTemplateBuilder, LaysRoadsEvenlyAndSlotsInAGrid) {
    Load(
        R"("roads": [{}, {"generators": [{"tracks": 3, "slots": 4, "trackSpacing": 3}]}], "boss": {"template": "ogre"})");
    ASSERT_TRUE(prefab->Path());
    ASSERT_EQ(prefab->GetRoads().size(), 2u);
    auto* second = prefab->GetRoads()[1];
    EXPECT_THAT(second->Start()->Position(), Near(glm::vec3(0, 0, 50)));
    EXPECT_THAT(second->End()->Position(), Near(glm::vec3(0, 0, 100)));
    // Slot m of 4 at the middle of its quarter of the road; track 1 on the rider's left (-X here,
    // forward x up), track 3 on the right.
    EXPECT_THAT(Find("Maps/Road 2/Generator 1/Track 1/Slot 1").Position(), Near(glm::vec3(-3, 0, 56.25f)));
    // Each of the 4 slots covers 50 / 4 = 12.5. Slot 1 is centred at 50 + 6.25 = 56.25 and slot 4
    // at 50 + 3.5 * 12.5 = 93.75. Three tracks 3 apart stand at x -3, 0 and 3.
    EXPECT_THAT(Find("Maps/Road 2/Generator 1/Track 3/Slot 4").Position(), Near(glm::vec3(3, 0, 93.75f)));
    EXPECT_THAT(Find("Maps/Road 2/Generator 1/Track 2/Slot 1").Forward(), Near(glm::vec3(0, 0, 1)));
    std::vector<Track*> tracks;
    GetLiveComponentsInChildren(Find("Maps/Road 1"), tracks);
    // Road 1 is given as {}, so this pins the default of five tracks. Other tests rely on it when
    // they name track 4, or a row of 5, without setting "tracks".
    EXPECT_EQ(tracks.size(), 5u);
}

// One generator gets two entries: three gems on track 2 and one ogre on track 4. The ogre's count
// is left out, and it is expected in slot 1.
TEST_F(LevelTemplateBuilder, GeneratorsPlaceTheNamedTemplates) {
    Load(
        R"("roads": [{"generators": [{"informations": [{"track": 2, "template": "gem", "count": 3}, {"track": 4, "template": "ogre"}]}]}], "boss": {"template": "ogre"})");
    // The level goes first because the prefab is then initialised with it. The generated
    // placeables are looked up only after both calls.
    level->Initialize(0, false);
    prefab->Initialize(level);
    std::vector<Placeable*> placed;
    GetLiveComponentsInChildren(Find("Maps/Road 1/Generator 1/Track 2"), placed, true);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0]->Object().Name(), "gem");
    EXPECT_FALSE(placed[0]->IsMonster());
    auto* encounter =
        GetLiveComponentInChildren<MonsterEncounter>(Find("Maps/Road 1/Generator 1/Track 4/Slot 1"));
    ASSERT_TRUE(encounter);
    // The boss is an encounter too, so there are two in all.
    EXPECT_EQ(encounter->LabelNumber(), 1);
    EXPECT_EQ(encounter->LabelTotal(), 2);
    // An encounter on the road and no tapRoads gives Legendary here; the level with tapRoads
    // further down gives Tap.
    EXPECT_EQ(prefab->LevelType(), LevelType::Legendary);
}

TEST_F(LevelTemplateBuilder, EncounterTemplatesCarryTheirFileSettings) {
    Load(R"("roads": [{}], "boss": {"template": "ogre"})");
    // The imp is written after Load, so the fixture's library doesn't know it. The folder is
    // loaded again, and the imp and a fresh ogre come from that second library.
    folder->Write("placeables/imp.json",
                  R"({"kind": "encounter", "outcome": "capture", "type": "bee", "startDelay": 0.5,
        "newDelay": 2, "camera": "enemyTap", "isCPI": true, "detectorDistance": 7, "detectorSize": [9, 2, 3]})");
    AssetFaults faults;
    const auto withImp = AssetCheck::Load(folder->Path(), faults);
    ASSERT_TRUE(faults.Empty()) << faults.Format("");
    Engine::SceneObject& imp = scene.Instantiate(withImp->FindPlaceable("imp")->Template());
    auto* encounter = imp.GetComponent<MonsterEncounter>();
    ASSERT_TRUE(encounter);
    EXPECT_FLOAT_EQ(encounter->StartDelay(), 0.5f);
    EXPECT_FLOAT_EQ(encounter->NewDelay(), 2.0f);
    EXPECT_EQ(encounter->GetCameraState(), CameraState::EnemyTap);
    EXPECT_TRUE(encounter->IsCPI);
    auto* capture = imp.GetComponent<TakeControlMonsterVictoryLogic>();
    ASSERT_TRUE(capture);
    EXPECT_EQ(capture->Type(), TypeMonster::Bee);
    ASSERT_TRUE(encounter->Detector());
    // A detectorDistance of 7 becomes a local z of -7, so the trigger box stands on the
    // encounter's -Z side.
    EXPECT_THAT(encounter->Detector()->Object().LocalPosition(), Near(glm::vec3(0, 1, -7)));
    auto* box = encounter->Detector()->Object().GetComponent<Engine::Collider>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_THAT(box->Shape().size, Near(glm::vec3(9, 2, 3)));
    // An encounter without an outcome destroys its monster and rides on.
    Engine::SceneObject& ogre = scene.Instantiate(withImp->FindPlaceable("ogre")->Template());
    EXPECT_TRUE(ogre.GetComponent<DefaultMonsterVictoryLogic>());
}

TEST_F(LevelTemplateBuilder, BossFinaleAndStripLineUpBeyondThePathEnd) {
    Load(R"("roads": [{}], "tapRoads": {"markers": 3, "distance": 2, "spacing": 5},
            "boss": {"template": "ogre", "distance": 6}, "landingStrip": {"distance": 4})");
    // Markers at 2, 7 and 12 beyond the end; the boss 6 beyond the last, facing back; the strip
    // 4 behind it, facing away from the rider.
    EXPECT_THAT(Find("TapRoads/TapRoad 1").Position(), Near(glm::vec3(0, 0, 102)));
    EXPECT_THAT(Find("TapRoads/TapRoad 3").Position(), Near(glm::vec3(0, 0, 112)));
    Engine::SceneObject& boss = Find("Boss");
    EXPECT_TRUE(boss.GetComponent<LevelBossSpawn>());
    EXPECT_TRUE(boss.GetComponent<MonsterEncounter>());
    EXPECT_THAT(boss.Position(), Near(glm::vec3(0, 0, 118)));
    EXPECT_THAT(boss.Forward(), Near(glm::vec3(0, 0, -1)));
    Engine::SceneObject& spawner = Find("LandingStripSpawner");
    EXPECT_THAT(spawner.Position(), Near(glm::vec3(0, 0, 122)));
    EXPECT_THAT(spawner.Forward(), Near(glm::vec3(0, 0, 1)));
    EXPECT_TRUE(spawner.GetComponent<LandingStripSpawner>());
    // The positions above are checked before this call, so they come from the instantiated
    // template and not from initialisation.
    level->Initialize(0, false);
    prefab->Initialize(level);
    EXPECT_EQ(prefab->LevelType(), LevelType::Tap);
    // The prefab must report the component on this instance's own boss, so pointers are compared.
    EXPECT_EQ(prefab->LevelBossSpawn(), boss.GetComponent<LevelBossSpawn>());
}

// The finale's markers show the gems they stand for, from the file's min to its max, on labels
// in the world over pads tinted along its gradient; the run stops at its percentage of the row.
TEST_F(LevelTemplateBuilder, TapRoadMarkersShowTheirGemsOverTintedPads) {
    Load(R"("roads": [{}], "tapRoads": {"markers": 3, "distance": 2, "spacing": 5, "min": 10, "max": 30,
            "percentage": 0.75, "gradient": ["#ff0000", "#0000ff"]}, "boss": {"template": "ogre"})");
    level->Initialize(0, false);
    prefab->Initialize(level);
    const TapRoads* roads = prefab->TapRoads();
    ASSERT_TRUE(roads);
    // Gems rise evenly from min to max over the markers: 10, then 10 + 20 / 2 = 20, then 30.
    const char* expected[] = {"10", "20", "30"};
    std::vector<glm::vec4> tints;
    for (int i = 0; i < 3; ++i) {
        const Engine::SceneObject& marker = Find("TapRoads/TapRoad " + std::to_string(i + 1));
        const auto* label = marker.GetComponentInChildren<Engine::WorldLabel>();
        ASSERT_TRUE(label) << "marker " << i + 1;
        EXPECT_EQ(label->Text(), expected[i]);
        EXPECT_GT(label->Object().Position().y, marker.Position().y);
        const auto* pad = marker.GetComponentInChildren<Engine::Renderer>();
        ASSERT_TRUE(pad);
        // The negative fallback comes back when no _BaseColor is set, and no colour from the
        // gradient can equal it.
        tints.push_back(pad->GetColor("_BaseColor", glm::vec4(-1.0f)));
    }
    // The outer pads sit at the two ends of the gradient, so they take the file's colours
    // unblended.
    EXPECT_THAT(tints.front(), Near(glm::vec4(1, 0, 0, 1)));
    EXPECT_THAT(tints.back(), Near(glm::vec4(0, 0, 1, 1)));
    // A percentage of 0.75 applies to gems and distance alike: 10 + 0.75 * 20 = 25 gems, and 102 +
    // 0.75 * 10 = 109.5 between the first marker at 102 and the last at 112.
    EXPECT_EQ(roads->Data.Gems, 25);
    EXPECT_THAT(roads->Data.Position, Near(glm::vec3(0, 0, 109.5f)));
}

TEST_F(LevelTemplateBuilder, BossInASlotSurvivesGenerationAndFixedPlacementsStay) {
    // With a horizontal axis, "track": 2 picks the row of second slots and the count of 5 runs
    // across the tracks. That row crosses the boss at track 3, slot 2. The boss entry names no
    // generator and is expected in the first one.
    Load(
        R"("roads": [{"generators": [{"slots": 2, "informations": [{"axis": "horizontal", "track": 2, "template": "gem", "count": 5}]}, {}],
                       "placed": [{"generator": 2, "track": 1, "slot": 1, "template": "gem"}]}],
            "boss": {"template": "ogre", "road": 1, "track": 3, "slot": 2})");
    level->Initialize(0, false);
    prefab->Initialize(level);
    Engine::SceneObject& bossSlot = Find("Maps/Road 1/Generator 1/Track 3/Slot 2");
    EXPECT_TRUE(GetLiveComponentInChildren<LevelBossSpawn>(bossSlot));
    // The prefab must still point at the boss in the slot after generation, not at a copy or at
    // one that was cleared away.
    EXPECT_EQ(prefab->LevelBossSpawn(), GetLiveComponentInChildren<LevelBossSpawn>(bossSlot));
    // The generated row skips the boss's slot but fills the others.
    EXPECT_TRUE(GetLiveComponentInChildren<Placeable>(Find("Maps/Road 1/Generator 1/Track 1/Slot 2")));
    // The second generator has nothing to generate, so what the template carries stays.
    EXPECT_TRUE(GetLiveComponentInChildren<Placeable>(Find("Maps/Road 1/Generator 2/Track 1/Slot 1")));
}

TEST_F(LevelTemplateBuilder, PickupsAndObstaclesCarryTheirFileSettings) {
    Load(R"("roads": [{}], "boss": {"template": "ogre"})");
    // Key and wall are added after Load and read by a second load; gem.json, which holds only a
    // kind, shows the defaults.
    folder->Write("placeables/key.json", R"({"kind": "key", "amount": 2, "pickupRadius": 2, "scale": 1.5})");
    folder->Write("placeables/wall.json",
                  R"({"kind": "obstacle", "size": [4, 2, 1], "damage": 25, "slowPercentage": 0.2})");
    AssetFaults faults;
    const auto more = AssetCheck::Load(folder->Path(), faults);
    ASSERT_TRUE(faults.Empty()) << faults.Format("");

    Engine::SceneObject& gem = scene.Instantiate(more->FindPlaceable("gem")->Template());
    ASSERT_TRUE(gem.GetComponent<PickableGem>());
    EXPECT_EQ(gem.GetComponent<PickableGem>()->Amount(), 3); // the game's usual gem value
    Engine::SceneObject& key = scene.Instantiate(more->FindPlaceable("key")->Template());
    ASSERT_TRUE(key.GetComponent<PickableKey>());
    EXPECT_EQ(key.GetComponent<PickableKey>()->Amount(), 2);
    ASSERT_TRUE(key.GetComponent<Engine::Collider>());
    EXPECT_TRUE(key.GetComponent<Engine::Collider>()->IsTrigger());
    // The scale is already multiplied into the trigger's radius: 2 * 1.5 = 3.
    EXPECT_FLOAT_EQ(key.GetComponent<Engine::Collider>()->Shape().radius, 3.0f);

    Engine::SceneObject& wall = scene.Instantiate(more->FindPlaceable("wall")->Template());
    auto* obstacle = wall.GetComponent<DefaultObstacle>();
    ASSERT_TRUE(obstacle);
    EXPECT_EQ(obstacle->Damage(), 25);
    EXPECT_FLOAT_EQ(obstacle->SlowPercentage(), 0.2f);
    EXPECT_THAT(wall.GetComponent<Engine::Collider>()->Shape().size, Near(glm::vec3(4, 2, 1)));
    EXPECT_FALSE(wall.GetComponent<Placeable>()->IsMonster());
}

// The catalogue's strip: segments of the given length in a row from the launch start, x1 nearest.
TEST_F(LevelTemplateBuilder, LandingStripFromTheCatalogue) {
    Load(R"("roads": [{}], "boss": {"template": "ogre"})");
    // Write replaces the catalogue that Load made. It must go on listing "course", whose file is
    // still in the folder, and adds the landing strip.
    folder->Write("catalogue.json",
                  R"({"levels": ["course"], "landingStrip": {"segments": 3, "segmentLength": 5,
        "launchHeight": 7, "ejectSpeed": 20, "forwardForce": [1, 2], "upForce": [3, 4]}})");
    AssetFaults faults;
    const auto withStrip = AssetCheck::Load(folder->Path(), faults);
    ASSERT_TRUE(faults.Empty()) << faults.Format("");
    Engine::SceneObject& strip = scene.Instantiate(*withStrip->LandingStripTemplate());
    auto* line = strip.GetComponent<BossEjectLine>();
    ASSERT_TRUE(line);
    EXPECT_FLOAT_EQ(line->launchHeight, 7.0f);
    EXPECT_FLOAT_EQ(line->ejectSpeed, 20.0f);
    // The two numbers of upForce become the x and y of a range, so y is the upper bound of 4.
    EXPECT_FLOAT_EQ(line->upForceRange.y, 4.0f);
    ASSERT_TRUE(line->launchStart && line->launchEnd);
    // Three segments of 5 make a strip 15 long, with launchEnd at its far end.
    EXPECT_THAT(line->launchEnd->LocalPosition(), Near(glm::vec3(0, 0, 15)));
    ASSERT_EQ(line->Segments().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const LandingStripSegment* segment = line->Segments()[static_cast<std::size_t>(i)].Get();
        EXPECT_EQ(segment->Multiplier(), i + 1);
        // Segments are placed by their centres, half a length in from their near edge: z 2.5, 7.5
        // and 12.5, with multipliers 1, 2 and 3.
        EXPECT_THAT(segment->Object().LocalPosition(),
                    Near(glm::vec3(0, 0, 2.5f + 5.0f * static_cast<float>(i))));
    }
    // Each segment's tile takes its own colour along the rainbow once the strip starts.
    scene.Step(1.0f / 60.0f);
    // Gives the negative colour both when a segment has no tile and when its tile has no colour
    // set, so the first check below covers either case.
    auto tint = [&](std::size_t i) {
        const auto* tile = line->Segments()[i]->Object().GetComponentInChildren<Engine::Renderer>();
        return tile ? tile->GetColor(LandingStripSegment::COLOR_PROPERTY, glm::vec4(-1.0f))
                    : glm::vec4(-1.0f);
    };
    EXPECT_NE(tint(0), glm::vec4(-1.0f));
    EXPECT_NE(tint(0), tint(2));
    // Each segment shows its multiplier in the world, above its tile.
    for (std::size_t i = 0; i < 3; ++i) {
        const Engine::SceneObject& segment = line->Segments()[i]->Object();
        const auto* label = segment.GetComponentInChildren<Engine::WorldLabel>();
        ASSERT_TRUE(label) << "segment " << i + 1;
        EXPECT_EQ(label->Text(), "x" + std::to_string(i + 1));
        // The label needs an object of its own below the segment, so that switching it off leaves
        // the tile showing.
        EXPECT_NE(&label->Object(), &segment) << "hiding the label must not switch the segment off";
        EXPECT_GT(label->Object().Position().y, segment.Position().y);
    }
}

} // namespace
} // namespace Morvane
