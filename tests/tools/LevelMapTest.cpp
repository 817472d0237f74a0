/*
 * Checks two things about level maps: that a map agrees with the same level really built in a
 * scene, and that the picture drawn from a map shows what the map holds. For the first, both sides
 * are reduced to sorted lists of template name and rounded ground position, so the order of
 * creation does not matter. For the second, connected areas of a kind's colour are counted in the
 * pixels and compared with the map's count for that kind. The assets come from the source tree, so
 * an edit to a shipped level can change the results; one test adds templates to a temporary copy.
 */
#include "tools/LevelMap.h"
#include "combat/LevelBossSpawn.h"
#include "data/AssetCheck.h"
#include "data/AssetLibrary.h"
#include "level/LevelPrefab.h"
#include "level/LiveHierarchy.h"
#include "level/Placeable.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/MemorySettings.h"
#include "tools/LevelMapPicture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace Morvane {
namespace {

namespace fs = std::filesystem;

// Load faults fail the calling test without stopping it, since gtest's ASSERT macros cannot be
// used in a function that returns a value. The pointer is handed back whatever the faults.
std::unique_ptr<AssetLibrary> ShippedLibrary() {
    AssetFaults faults;
    auto library = AssetCheck::Load(std::filesystem::path(MORVANE_SOURCE_DIR) / "assets", faults);
    EXPECT_TRUE(faults.Empty());
    return library;
}

// What a level placed for a seed, found the plain way: every live placeable of the instance that
// is not the boss, by template name and ground position (rounded to a hundredth).
using Placed = std::vector<std::tuple<std::string, int, int>>;

// Gives the expected side of the comparison without using LevelMap. The random numbers are seeded
// before the level is built, so what the build draws from them comes from this seed.
Placed PlacedByBuilding(const AssetLibrary& library, const std::string& name, std::uint64_t seed) {
    // Declared ahead of the scene, which keeps its address, so that it is destroyed after the
    // scene.
    Engine::MemorySettings settings;
    Engine::Scene scene;
    scene.SetSettings(&settings);
    scene.GetRandom().Seed(seed);
    scene.Start();
    const auto level = library.FindLevel(name);
    level->Initialize(0, false);
    LevelPrefab* prefab = scene.Instantiate(*level->LevelPrefab()).GetComponent<LevelPrefab>();
    prefab->Initialize(level);
    std::vector<Placeable*> placeables;
    GetLiveComponentsInChildren(prefab->Object(), placeables, true);
    Placed placed;
    for (const Placeable* p : placeables)
        if (!p->Object().GetComponent<LevelBossSpawn>()) {
            // Height is dropped: x and z span the ground, and a mark on the map carries the same
            // pair as its x and y.
            const glm::vec3 at = p->Object().Position();
            // Whole hundredths hide small float differences between the two computations: 1.234
            // becomes 123 and -0.456 becomes -46.
            placed.emplace_back(p->Object().Name(), static_cast<int>(std::lround(at.x * 100.0f)),
                                static_cast<int>(std::lround(at.z * 100.0f)));
        }
    // Vectors compare element by element, so both lists must be in the same order. Two equal
    // objects stay as two entries, and a missing duplicate is therefore noticed.
    std::sort(placed.begin(), placed.end());
    return placed;
}

Placed PlacedOnMap(const LevelMap& map) {
    Placed placed;
    for (const LevelMap::Mark& mark : map.marks)
        placed.emplace_back(mark.templateName, static_cast<int>(std::lround(mark.at.x * 100.0f)),
                            static_cast<int>(std::lround(mark.at.y * 100.0f)));
    std::sort(placed.begin(), placed.end());
    return placed;
}

// Every shipped level, for two seeds: the map holds one mark per placed object, where it stands,
// and the boss, the strip and a tap finale's markers besides; the seed decides what is placed.
TEST(LevelMap, HoldsOneMarkPerPlacedObjectOfTheSeed) {
    const auto library = ShippedLibrary();
    ASSERT_TRUE(library);
    // Gathered over the whole library, because a level without random placement rightly gives the
    // same list for both seeds; one level that differs is enough.
    bool seedsDiffer = false;
    for (const auto& [name, data] : library->Levels()) {
        SCOPED_TRACE(name);
        std::vector<Placed> bySeed;
        for (std::uint64_t seed : {1u, 7u}) {
            std::string error;
            const auto map = LevelMap::Make(*library, name, seed, error);
            ASSERT_TRUE(map) << error;
            EXPECT_EQ(PlacedOnMap(*map), PlacedByBuilding(*library, name, seed));
            EXPECT_FALSE(map->path.empty());
            EXPECT_EQ(map->roads.size(), data->instance.roads.size());
            EXPECT_TRUE(map->boss && map->strip);
            // The marker count in the data matters only when the level has tap roads; otherwise
            // the map must hold none, whatever that number says.
            EXPECT_EQ(map->tapMarkers.size(),
                      data->instance.hasTapRoads ? std::size_t(data->instance.tapRoads.markers) : 0u);
            for (const LevelMap::Mark& mark : map->marks) {
                if (mark.kind == PlaceableKind::Encounter) {
                    EXPECT_FALSE(mark.monster.empty()) << mark.templateName;
                }
            }
            bySeed.push_back(PlacedOnMap(*map));
        }
        // Both entries exist here, since a map that could not be made has already ended the test
        // at the assertion above.
        seedsDiffer = seedsDiffer || bySeed[0] != bySeed[1];
    }
    EXPECT_TRUE(seedsDiffer) << "no randomized level placed differently for another seed";
}

TEST(LevelMap, UnknownLevelNamesTheKnownOnes) {
    const auto library = ShippedLibrary();
    std::string error;
    EXPECT_FALSE(LevelMap::Make(*library, "meadw", 1, error));
    EXPECT_NE(error.find("did you mean \"meadow\""), std::string::npos) << error;
    EXPECT_TRUE(LevelMap::Make(*library, "levels/meadow.json", 1, error)) << "a level's file names it too";
}

// Connected areas of exactly `color` inside `area` of an RGBA picture.
int Blobs(const std::vector<std::uint8_t>& rgba, int width, const LevelMapPicture::Area& area,
          const glm::vec4& color) {
    // Colours run from 0 to 1 and the pixels from 0 to 255, so 0.2 becomes 51. The match is exact
    // and ignores alpha; a pixel blended with its surroundings does not count.
    const auto target = glm::ivec3(glm::round(glm::vec3(color) * 255.0f));
    // The casts cut off fractions and the upper bounds are exclusive: an area from 10.6 to 20.4
    // scans pixels 10 to 19.
    const int x0 = static_cast<int>(area.min.x), y0 = static_cast<int>(area.min.y);
    const int x1 = static_cast<int>(area.max.x), y1 = static_cast<int>(area.max.y);
    const auto matches = [&](int x, int y) {
        // Four bytes per pixel, row after row: in a picture 10 wide, pixel (3, 2) starts at byte
        // (2 * 10 + 3) * 4 = 92.
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return glm::ivec3(rgba[i], rgba[i + 1], rgba[i + 2]) == target;
    };
    std::vector<char> seen(rgba.size() / 4, 0);
    int blobs = 0;
    std::vector<std::pair<int, int>> stack;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (seen[static_cast<std::size_t>(y * width + x)] || !matches(x, y)) continue;
            // An unseen matching pixel starts a new area; the fill below then marks the rest of
            // it, so the scan does not count it again.
            ++blobs;
            stack.assign(1, {x, y});
            seen[static_cast<std::size_t>(y * width + x)] = 1;
            while (!stack.empty()) {
                const auto [cx, cy] = stack.back();
                stack.pop_back();
                // Only side neighbours join. Shapes meeting at a corner count as two, while two of
                // one colour that share an edge or overlap count as one, so marks of a kind must
                // stand apart.
                for (const auto& [dx, dy] :
                     {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                    const int nx = cx + dx, ny = cy + dy;
                    // Tested before the pixel is read, so the fill neither leaves the area nor
                    // indexes outside the picture, given an area that lies within it.
                    if (nx < x0 || ny < y0 || nx >= x1 || ny >= y1) continue;
                    const std::size_t k = static_cast<std::size_t>(ny * width + nx);
                    if (seen[k] || !matches(nx, ny)) continue;
                    // Marked when pushed rather than when popped, so a pixel reached from two
                    // sides enters the stack once.
                    seen[k] = 1;
                    stack.push_back({nx, ny});
                }
            }
        }
    return blobs;
}

// The picture itself: on the course, one shape of its kind's colour per mark (drawn without words,
// so no label runs across a mark).
TEST(LevelMapPicture, DrawsOneShapePerMark) {
    const auto library = ShippedLibrary();
    // The first level with two explosives, a detonator pad and a finish gate besides.
    const fs::path folder = fs::temp_directory_path() / ("morvane-map-" + std::to_string(::getpid()));
    // The process id keeps parallel runs apart. A leftover folder has to go first, because the
    // copy fails on files that already exist.
    fs::remove_all(folder);
    fs::copy(fs::path(MORVANE_SOURCE_DIR) / "assets", folder, fs::copy_options::recursive);
    std::ofstream(folder / "placeables" / "bomb.json") << "{\"kind\": \"explosive\"}";
    std::ofstream(folder / "placeables" / "pad.json") << "{\"kind\": \"detonator\"}";
    std::string meadow;
    {
        // The block closes the file before it is opened again for writing further down.
        std::ifstream in(folder / "levels" / "meadow.json");
        meadow.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Must match the level file character for character, spaces included; the assertion below
    // catches a reworded entry before the insertion uses its position.
    const std::string rocks =
        "{\"axis\": \"horizontal\", \"track\": 8, \"template\": \"rock\", \"count\": 2}";
    ASSERT_NE(meadow.find(rocks), std::string::npos);
    meadow.insert(
        meadow.find(rocks) + rocks.size(),
        ", {\"track\": 5, \"template\": \"bomb\", \"count\": 2}, {\"track\": 1, \"template\": \"pad\"}");
    // The shipped first level may carry a finish gate of its own already.
    if (meadow.find("\"finishLine\"") == std::string::npos)
        meadow.insert(meadow.find("\"boss\""), "\"finishLine\": {\"distance\": 5}, ");
    std::ofstream(folder / "levels" / "meadow.json") << meadow;
    AssetFaults faults;
    const auto mechanics = AssetCheck::Load(folder, faults);
    ASSERT_TRUE(faults.Empty()) << faults.Format("");
    fs::remove_all(folder);

    for (const auto& [from, name] :
         {std::pair{library.get(), "meadow"}, std::pair{library.get(), "lagoon"},
          std::pair{library.get(), "treasureCove"}, std::pair{mechanics.get(), "meadow"}}) {
        SCOPED_TRACE(name);
        std::string error;
        const auto map = LevelMap::Make(*from, name, 3, error);
        ASSERT_TRUE(map) << error;
        // Two entries of the table are called meadow, so the library and not the name tells the
        // altered one.
        if (from == mechanics.get()) {
            EXPECT_EQ(map->Count(PlaceableKind::Explosive), 2);
            EXPECT_EQ(map->Count(PlaceableKind::Detonator), 1);
            EXPECT_TRUE(map->finish);
        }
        LevelMapPicture::Options options;
        options.pixelsPerUnit = 8.0f;
        options.font.clear();
        std::string warning;
        const auto picture = LevelMapPicture::Draw(*map, options, warning);
        const std::vector<std::uint8_t> rgba = picture->Pixels();
        const LevelMapPicture::Area course = LevelMapPicture::CourseArea(*map, options);
        int total = 0;
        for (PlaceableKind kind : {PlaceableKind::Gem, PlaceableKind::Key, PlaceableKind::Health,
                                   PlaceableKind::Bullets, PlaceableKind::Obstacle, PlaceableKind::Encounter,
                                   PlaceableKind::Explosive, PlaceableKind::Detonator}) {
            // For a kind the map lacks, the count is 0 and its colour may not appear on the course
            // at all.
            EXPECT_EQ(Blobs(rgba, picture->Width(), course, LevelMapPicture::KindColor(kind)),
                      map->Count(kind))
                << LevelMapPicture::KindName(kind);
            total += map->Count(kind);
        }
        // Catches a mark of a kind missing from the list above, which the loop would otherwise
        // pass over.
        EXPECT_EQ(total, static_cast<int>(map->marks.size()));
    }
}

} // namespace
} // namespace Morvane
