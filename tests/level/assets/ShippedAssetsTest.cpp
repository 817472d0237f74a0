/*
 * Loads the real assets folder and checks that its levels can be played, not just parsed. Before
 * each test the fixture loads the library afresh and collects the loader's faults. The tests then
 * go from the files to the catalogue and on to built levels: each prefab is instantiated,
 * validated, initialised with its level and stepped once.
 */
#include "combat/LevelBossSpawn.h"
#include "combat/MonsterEncounter.h"
#include "flow/Level.h"
#include "level/LevelPrefab.h"
#include "level/LiveHierarchy.h"
#include "level/Placeable.h"
#include "level/assets/AssetCheck.h"
#include "level/assets/AssetLibrary.h"
#include "platform/core/Scene.h"
#include "platform/settings/MemorySettings.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace Morvane {
namespace {

// The assets folder of the source tree this test was compiled from.
std::filesystem::path SourceAssets() {
    // Four parents lead from this file through tests/level/assets, tests/level and tests to the
    // root of the tree. Moving the file to another depth means changing their number.
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "assets";
}

class ShippedAssets : public ::testing::Test {
protected:
    void SetUp() override {
        folder = SourceAssets();
        library = AssetCheck::Load(folder, faults);
    }
    std::filesystem::path folder;
    AssetFaults faults;
    std::unique_ptr<AssetLibrary> library;
};

TEST_F(ShippedAssets, ValidateClean) {
    EXPECT_TRUE(faults.Empty()) << faults.Format(folder.string());
    std::ostringstream out;
    // Validate reads the folder on its own and reports through its return value and the stream, so
    // it is checked apart from the fixture's faults.
    EXPECT_EQ(AssetCheck::Validate(folder, out), 0) << out.str();
}

TEST_F(ShippedAssets, CatalogueHasAHandcraftedLevelPerCategory) {
    const auto levels = library->CatalogueLevels();
    ASSERT_EQ(levels.size(), 3u);
    std::set<LevelCategory> categories;
    for (const auto& level : levels) {
        ASSERT_TRUE(level);
        ASSERT_TRUE(level->LevelPrefab());
        categories.insert(level->Category());
    }
    // With exactly three levels, three different categories also mean that no two levels share
    // one.
    EXPECT_EQ(categories,
              (std::set<LevelCategory>{LevelCategory::Land, LevelCategory::Water, LevelCategory::Sky}));
    EXPECT_TRUE(library->LandingStripTemplate());
}

// Each level builds into an instance that the level itself finds sound, and generation fills it:
// one ordinary level, one tap-road finale and one legendary level with its boss on the last road.
TEST_F(ShippedAssets, EveryLevelBuildsAndGenerates) {
    const std::map<std::string, LevelType> types{
        {"meadow", LevelType::Normal}, {"lagoon", LevelType::Tap}, {"peaks", LevelType::Legendary}};
    for (const auto& [name, type] : types) {
        SCOPED_TRACE(name);
        Engine::Scene scene;
        Engine::MemorySettings settings;
        scene.SetSettings(&settings);
        scene.Start();
        const std::shared_ptr<Level> level = library->FindLevel(name);
        ASSERT_TRUE(level);
        Engine::SceneObject& root = scene.Instantiate(*level->LevelPrefab());
        auto* prefab = root.GetComponent<LevelPrefab>();
        ASSERT_TRUE(prefab);
        const std::vector<std::string> problems = prefab->Validate();
        // front() on an empty vector is undefined, but gtest evaluates the streamed message only
        // when the expectation fails, and then there is at least one problem.
        EXPECT_TRUE(problems.empty()) << problems.front();

        level->Initialize(0, false);
        prefab->Initialize(level);
        EXPECT_EQ(prefab->LevelType(), type);
        EXPECT_TRUE(prefab->LevelBossSpawn());
        // Initialize generates the level's content under Maps, so the pieces are collected after
        // it.
        std::vector<Placeable*> placed;
        GetLiveComponentsInChildren(*prefab->Maps(), placed, true);
        EXPECT_GT(placed.size(), 3u);
        scene.Step(1.0f / 60.0f);
    }
}

} // namespace
} // namespace Morvane
