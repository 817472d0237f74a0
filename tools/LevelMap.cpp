/*
 * Builds one level in a private scene and copies what stands there into a flat LevelMap. Make
 * resolves the name, seeds the scene, instantiates and initialises the level's prefab, then reads
 * the path, road edges, slots, placeables, tap markers, boss, strip and gate. Shapes and widths
 * come from the level's data, positions from the live objects. The scene ends with the call, so
 * the map holds values and no pointers into it.
 */
#include "tools/LevelMap.h"

#include "combat/FinishLine.h"
#include "combat/LandingStripSpawner.h"
#include "combat/LevelBossSpawn.h"
#include "data/AssetLibrary.h"
#include "data/NameSuggestion.h"
#include "level/LevelPrefab.h"
#include "level/LiveHierarchy.h"
#include "level/Placeable.h"
#include "level/Road.h"
#include "level/RoadGeneration.h"
#include "level/Slot.h"
#include "level/TapRoad.h"
#include "level/TapRoads.h"
#include "level/Track.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/MemorySettings.h"
#include "platform/spline/PathSpline.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Morvane {

namespace {
// Drops the height: world z becomes the second coordinate.
glm::vec2 Ground(const glm::vec3& p) {
    return {p.x, p.z};
}

glm::vec2 GroundDirection(const glm::vec3& v, const glm::vec2& fallback) {
    const glm::vec2 flat(v.x, v.z);
    const float length = glm::length(flat);
    // A vector that points almost straight up or down has no ground direction; the fallback avoids
    // dividing by a length near zero.
    return length < 1e-5f ? fallback : flat / length;
}

// The rider's left on the ground at path time t: where a positive steering offset goes.
glm::vec2 PathLeft(const Engine::BezierPath& path, float t) {
    // A quarter turn of the forward direction: riding along +z, (0, 1), gives left as (-1, 0).
    const glm::vec2 forward = GroundDirection(path.GetTangent(t), {0.0f, 1.0f});
    return {-forward.y, forward.x};
}

// Samples along a stretch of the path, about one per unit of length.
int PathSamples(const Engine::BezierPath& path, float from, float to) {
    // On a path 200 long, the stretch from 0.25 to 0.5 gets 50 samples. A stretch of 5 units is
    // raised to 8, so short bends keep their shape and callers never divide by zero.
    return std::clamp(static_cast<int>(path.Length() * (to - from)), 8, 4000);
}

// The placeable's own data, for its kind and its monster's name.
void Describe(const AssetLibrary& library, const std::string& name, LevelMap::Mark& mark) {
    // Set before the lookup, so a name the library does not know still shows on the mark; its
    // other fields keep their defaults.
    mark.templateName = name;
    const auto found = library.Placeables().find(name);
    if (found == library.Placeables().end()) return;
    mark.kind = found->second.kind;
    if (found->second.IsMonster()) {
        mark.monster = found->second.encounter.monster;
        mark.outcome = found->second.encounter.outcome;
    }
    if (mark.kind == PlaceableKind::Explosive) mark.radius = found->second.radius;
}
} // namespace

std::optional<LevelMap> LevelMap::Make(const AssetLibrary& library, std::string_view name, std::uint64_t seed,
                                       std::string& error) {
    std::string levelName(name);
    // "levels/Forest.json" loses its ending here and its folder below, leaving "Forest". The size
    // test keeps a bare ".json" from becoming an empty name.
    if (levelName.size() > 5 && levelName.ends_with(".json")) levelName.resize(levelName.size() - 5);
    if (const auto slash = levelName.find_last_of('/'); slash != std::string::npos)
        levelName.erase(0, slash + 1);
    const auto data = library.Levels().find(levelName);
    const std::shared_ptr<Level> level = library.FindLevel(levelName);
    // A level whose data is there but which cannot be found as a Level, or has no prefab, ends in
    // the same error as an unknown name.
    if (data == library.Levels().end() || !level || !level->LevelPrefab()) {
        std::vector<std::string> known;
        for (const auto& entry : library.Levels())
            known.push_back(entry.first);
        error = "no level \"" + levelName + "\" in " + (library.Folder() / "levels").string();
        if (const std::string hint = DidYouMean(levelName, known); !hint.empty())
            error += "; " + hint;
        else
            error += "; the levels are " + QuotedList(known);
        return std::nullopt;
    }

    // A scene of its own, seeded just before the build, built and generated as the level builder
    // does it.
    Engine::MemorySettings settings;
    // Declared after the settings it points to, so it is destroyed before them.
    Engine::Scene scene;
    scene.SetSettings(&settings);
    scene.GetRandom().Seed(seed);
    scene.Start();
    level->Initialize(0, false);
    LevelPrefab* prefab = scene.Instantiate(*level->LevelPrefab()).GetComponent<LevelPrefab>();
    if (!prefab || !prefab->Path()) {
        error = "level \"" + levelName + "\" builds no level instance";
        return std::nullopt;
    }
    // The roads, slots and placeables are read only after this call, because the map is to show
    // the level as generated.
    prefab->Initialize(level);

    LevelMap map;
    map.level = levelName;
    map.seed = seed;
    map.category = level->Category();
    map.type = prefab->LevelType();
    map.old = level->Old();

    const Engine::BezierPath& path = prefab->Path()->Path();
    // The loop runs to samples inclusive, so both ends of the path are on the map.
    const int samples = PathSamples(path, 0.0f, 1.0f);
    for (int i = 0; i <= samples; ++i)
        map.path.push_back(Ground(path.GetPoint(static_cast<float>(i) / static_cast<float>(samples))));

    const LevelData& levelData = *data->second;
    // Positive offsets go to the rider's left, so the larger bound is the left edge. Sides of -2
    // and 3 give 3 on the left and -2 on the right, whichever of Min and Max holds which.
    const float leftmost = std::max(levelData.sides.Min, levelData.sides.Max);
    const float rightmost = std::min(levelData.sides.Min, levelData.sides.Max);
    for (std::size_t r = 0; r < levelData.instance.roads.size(); ++r) {
        const RoadData& road = levelData.instance.roads[r];
        RoadBand band;
        band.number = static_cast<int>(r) + 1;
        const int steps = PathSamples(path, road.from, road.to);
        for (int i = 0; i <= steps; ++i) {
            // Path time runs evenly from the road's start to its end, with both included;
            // neighbouring roads that share a time therefore meet.
            const float t =
                road.from + (road.to - road.from) * static_cast<float>(i) / static_cast<float>(steps);
            const glm::vec2 centre = Ground(path.GetPoint(t));
            const glm::vec2 left = PathLeft(path, t);
            band.left.push_back(centre + left * leftmost);
            band.right.push_back(centre + left * rightmost);
        }
        map.roads.push_back(std::move(band));
    }

    // The grid of every generator and what stands in its slots.
    std::vector<const Placeable*> inSlots;
    const std::vector<Road*> roads = prefab->GetRoads();
    for (std::size_t r = 0; r < roads.size(); ++r) {
        std::vector<RoadGeneration*> generators;
        GetLiveComponentsInChildren(roads[r]->Object(), generators, true);
        for (std::size_t g = 0; g < generators.size(); ++g) {
            const std::vector<Track*> tracks = generators[g]->GetTracks();
            for (std::size_t k = 0; k < tracks.size(); ++k) {
                // Indexes count from 0 but the map's numbers from 1, since 0 means "not in a slot"
                // on a mark.
                TrackLine line{static_cast<int>(r) + 1, static_cast<int>(g) + 1, static_cast<int>(k) + 1, {}};
                const std::vector<Slot*> slots = tracks[k]->Get();
                for (std::size_t s = 0; s < slots.size(); ++s) {
                    SlotPoint point{Ground(slots[s]->Object().Position()),
                                    line.road,
                                    line.generator,
                                    line.track,
                                    static_cast<int>(s) + 1,
                                    false};
                    // Added for empty slots as well, so the track line covers the whole grid.
                    line.points.push_back(point.at);
                    std::vector<Placeable*> placed;
                    GetLiveComponentsInChildren(slots[s]->Holder(), placed, true);
                    for (const Placeable* placeable : placed) {
                        // The boss is no ordinary mark; it gets its own entry further down.
                        if (placeable->Object().GetComponent<LevelBossSpawn>()) continue;
                        Mark mark;
                        // The object's name serves as the key into the library's placeables.
                        Describe(library, placeable->Object().Name(), mark);
                        mark.at = Ground(placeable->Object().Position());
                        mark.road = point.road;
                        mark.generator = point.generator;
                        mark.track = point.track;
                        mark.slot = point.slot;
                        map.marks.push_back(std::move(mark));
                        // Remembered by address, so the search through the whole instance below
                        // does not add it a second time.
                        inSlots.push_back(placeable);
                        point.filled = true;
                    }
                    // Copied only after its placeables were gone through, or the copy would miss
                    // the filled flag.
                    map.slots.push_back(point);
                }
                map.tracks.push_back(std::move(line));
            }
        }
    }
    // Anything placed elsewhere in the instance (outside every slot) is on the map too.
    std::vector<Placeable*> everything;
    GetLiveComponentsInChildren(prefab->Object(), everything, true);
    for (const Placeable* placeable : everything) {
        if (placeable->Object().GetComponent<LevelBossSpawn>()) continue;
        if (std::find(inSlots.begin(), inSlots.end(), placeable) != inSlots.end()) continue;
        // The road, generator, track and slot numbers stay 0 here, which tells these marks from
        // those in the grid.
        Mark mark;
        Describe(library, placeable->Object().Name(), mark);
        mark.at = Ground(placeable->Object().Position());
        map.marks.push_back(std::move(mark));
    }

    if (const TapRoads* tapRoads = prefab->TapRoads()) {
        // One direction serves every marker of the row and the target.
        const glm::vec2 across = GroundDirection(tapRoads->Object().Right(), {1.0f, 0.0f});
        for (const Engine::Ref<TapRoad>& ref : tapRoads->Roads())
            if (const TapRoad* marker = ref.Get())
                map.tapMarkers.push_back({Ground(marker->GetPosition()), across, marker->Gems()});
        // The target's position and gems are read from Data only once the tap roads report that
        // they are initialised; otherwise the map has no target.
        if (tapRoads->Initialized())
            map.tapTarget = TapMarker{Ground(tapRoads->Data.Position), across, tapRoads->Data.Gems};
    }

    if (const LevelBossSpawn* spawn = prefab->LevelBossSpawn()) {
        // A passing Mark, used only to look up the boss's monster name; its kind and outcome are
        // dropped.
        Mark boss;
        Describe(library, levelData.instance.boss.templateName, boss);
        map.boss = Boss{Ground(spawn->Object().Position()), boss.templateName, boss.monster};
    }
    if (const LandingStripSpawner* spawner =
            GetLiveComponentInChildren<LandingStripSpawner>(prefab->Object(), true)) {
        // The strip's size comes from the library's catalogue, while its place and direction come
        // from the spawner in this level.
        const LandingStripData& strip = library.Catalogue().landingStrip;
        map.strip = Strip{Ground(spawner->Object().Position()),
                          GroundDirection(spawner->Object().Forward(), {0.0f, 1.0f}), strip.segments,
                          strip.segmentLength, strip.width};
    }
    if (const FinishLine* gate = GetLiveComponentInChildren<FinishLine>(prefab->Object(), true)) {
        // A gate can stand in the instance without a finish line in the level's data; it is then
        // drawn 10 units wide.
        const float width = levelData.instance.finishLine ? levelData.instance.finishLine->width : 10.0f;
        map.finish = Gate{Ground(gate->Object().Position()),
                          GroundDirection(gate->Object().Right(), {1.0f, 0.0f}), width};
    }
    return map;
}

int LevelMap::Count(PlaceableKind kind) const {
    return static_cast<int>(
        std::count_if(marks.begin(), marks.end(), [kind](const Mark& m) { return m.kind == kind; }));
}

} // namespace Morvane
