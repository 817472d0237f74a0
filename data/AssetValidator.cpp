/*
 * Judges a loaded library by the rules of play and adds a fault, with its file and field path,
 * where a rule is broken; the data itself is left unchanged. Validate takes the readable levels
 * one by one through the generator and slot checks, then reachability, partner mechanics and the
 * tap-road finale, and ends with the catalogue and the collection. The helpers keep no state and
 * communicate only through the records they read and the fault list they extend. Roads,
 * generators, tracks and slots are numbered from 1 in the data, so a number must pass its range
 * check before one is subtracted to index a vector.
 */
#include "data/AssetValidator.h"

#include "data/AssetLibrary.h"
#include "data/catalogue/LevelCategoryNames.h"
#include "flow/LevelManager.h"
#include "level/RoadGeneration.h"
#include "platform/spline/BezierPath.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <utility>

namespace Morvane {

namespace {
// Index("instance", "roads", 0) gives "instance.roads[0]". The positions in these paths count from
// 0, unlike the road, generator, track and slot numbers that designers write, which count from 1.
std::string Index(const std::string& base, const char* key, std::size_t i) {
    return base + "." + key + "[" + std::to_string(i) + "]";
}

// Says what was expected, not what was found: Range("track", 3, "the generator's tracks") gives "a
// track from 1 to 3 (the generator's tracks)".
std::string Range(const char* what, int last, const char* meaning) {
    return "a " + std::string(what) + " from 1 to " + std::to_string(last) + " (" + meaning + ")";
}

// A track, row and slot reference into a generator's grid; faults name `base`.track / .slot.
void CheckSlot(const GeneratorData& generator, int track, int slot, const std::string& file,
               const std::string& base, AssetFaults& faults) {
    // The track has to be settled first, because it picks the entry of `slots` read below; without
    // the return a bad track would index outside the vector.
    if (track < 1 || track > generator.tracks) {
        faults.Add(file, base + ".track", Range("track", generator.tracks, "the generator's tracks"));
        return;
    }
    // Tracks may differ in their number of slots, so a single slot is judged by its own track and
    // not by the shortest one.
    const int slots = generator.slots[static_cast<std::size_t>(track - 1)];
    if (slot < 1 || slot > slots)
        faults.Add(file, base + ".slot", Range("slot", slots, "the slots of that track"));
}

// The generator a placement names, or none with a fault on `base`.generator.
const GeneratorData* FindGenerator(const RoadData& road, int generator, const std::string& file,
                                   const std::string& base, AssetFaults& faults) {
    // A road without generators fails this test for any number, so callers get null and skip the
    // slot check. The pointer leads into the road's own vector and holds only while that vector is
    // unchanged.
    if (generator >= 1 && generator <= static_cast<int>(road.generators.size()))
        return &road.generators[static_cast<std::size_t>(generator - 1)];
    faults.Add(file, base + ".generator",
               Range("generator", static_cast<int>(road.generators.size()), "the road's generators"));
    return nullptr;
}

// A randomized generator is judged by whether it has room for its draws, a fixed one by whether
// each written track or row exists.
void CheckGenerator(const GeneratorData& generator, const std::string& file, const std::string& base,
                    AssetFaults& faults) {
    // A horizontal information lies in one row across the tracks, so the row must exist even on
    // the shortest track: with slots 5, 3 and 4, rows 1 to 3 are valid.
    const int rows = generator.MinSlots();
    if (generator.randomized) {
        const int count = static_cast<int>(generator.informations.size());
        if (count > RoadGeneration::RANDOM_TRACK_COUNT)
            faults.Add(file, base + ".informations",
                       "at most 5 track informations in a randomized generator (each draws another "
                       "track from 1 to 5), not " +
                           std::to_string(count));
        // The two axes need different room: vertical informations draw among the tracks,
        // horizontal ones among the rows. A generator that uses only one axis is not held to the
        // limit of the other.
        bool vertical = false, horizontal = false;
        for (const TrackInformationData& info : generator.informations)
            (info.axis == TrackAxis::Vertical ? vertical : horizontal) = true;
        if (vertical && generator.tracks < RoadGeneration::RANDOM_TRACK_COUNT)
            faults.Add(
                file, base + ".tracks",
                "at least 5 tracks in a randomized generator (its draws may pick any track from 1 to 5)");
        if (horizontal && rows < RoadGeneration::RANDOM_TRACK_COUNT)
            faults.Add(file, base + ".slots",
                       "at least 5 slots on every track of a randomized generator with a horizontal "
                       "information (its draws may pick any row from 1 to 5)");
        // The written track numbers are not checked here, since the draws choose the tracks and
        // rows in their place.
        return;
    }
    for (std::size_t k = 0; k < generator.informations.size(); ++k) {
        const TrackInformationData& info = generator.informations[k];
        // The same field, `track`, holds a track number on the vertical axis and a row number on
        // the horizontal one, so the fault path is the same and only the permitted range differs.
        const std::string field = Index(base, "informations", k) + ".track";
        if (info.axis == TrackAxis::Vertical) {
            if (info.track < 1 || info.track > generator.tracks)
                faults.Add(file, field, Range("track", generator.tracks, "the generator's tracks"));
        } else if (info.track < 1 || info.track > rows) {
            faults.Add(file, field, Range("row", rows, "the slots every track of the generator has"));
        }
    }
}

// One monster in a mixed list is enough. A name missing from the index counts as no monster.
bool HasMonster(const TrackInformationData& info, const PlaceableIndex& placeables) {
    for (const PlaceableCountData& entry : info.placeables) {
        const auto found = placeables.find(entry.templateName);
        if (found != placeables.end() && found->second.IsMonster()) return true;
    }
    return false;
}

// How far along the path the slot `slot` (from 1) of a generator's track lies, as designers number.
float SlotDistance(const RoadData& road, const GeneratorData& generator, int track, int slot, float length) {
    // Needs a track and slot already checked, as it indexes without a test. Half a slot is
    // subtracted to measure to the slot's middle: slot 1 of 4 in a generator from 0.2 to 0.6 lies
    // at 0.2 + 0.4 * 0.5 / 4 = 0.25 of the road.
    const int count = generator.slots[static_cast<std::size_t>(track - 1)];
    const float along = generator.from + (generator.to - generator.from) * (static_cast<float>(slot) - 0.5f) /
                                             static_cast<float>(count);
    // The generator's span is a fraction of the road and the road's a fraction of the path, so the
    // two are nested. With 0.25 from above, a road from 0.5 to 1.0 and a path 200 long, the slot
    // is at 0.625 * 200 = 125.
    return (road.from + (road.to - road.from) * along) * length;
}

// Rounds to one decimal for the message alone; the comparison in CheckReachable uses the full
// values.
std::string Distance(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// An encounter the rider is noticed by only once it has passed the detector's box: a monster
// closer to the path's start than its detector's distance is never met.
void CheckReachable(const LevelData& level, const PlaceableIndex& placeables, AssetFaults& faults) {
    // The path needs at least two points, which Validate makes sure of before calling. The length
    // is taken once and serves every road of the level.
    const float length = Engine::BezierPath(level.instance.path).Length();
    // Judges one monster at one place; unknown names and placeables that are no monsters pass
    // without a fault.
    auto check = [&](const std::string& name, float at, const std::string& field) {
        const auto found = placeables.find(name);
        if (found == placeables.end() || !found->second.IsMonster()) return;
        const float reach = found->second.encounter.detectorDistance;
        // Standing exactly at the detector's distance is accepted. With a distance of 15, a
        // monster at 12.5 gives a fault and one at 15 does not.
        if (at >= reach) return;
        faults.Add(level.file, field,
                   "an encounter the rider can meet: \"" + name + "\" stands " + Distance(at) +
                       " from the path's start, nearer than its detector's distance (" + Distance(reach) +
                       "); give it a generator further along the road");
    };
    for (std::size_t r = 0; r < level.instance.roads.size(); ++r) {
        const RoadData& road = level.instance.roads[r];
        const std::string roadPath = Index("instance", "roads", r);
        // Generation does not run in an `old` level, so its informations put nothing on the road
        // and the whole loop is skipped.
        for (std::size_t g = 0; g < road.generators.size() && !level.old; ++g) {
            const GeneratorData& generator = road.generators[g];
            for (std::size_t k = 0; k < generator.informations.size(); ++k) {
                const TrackInformationData& info = generator.informations[k];
                // A mixed list lays its entries in a random order; only a lone template has a known slot.
                if (info.placeables.size() != 1) continue;
                const bool vertical = info.axis == TrackAxis::Vertical;
                // The track a randomized generator will draw is not known here, so track 1 stands
                // for it. A horizontal information crosses the tracks and is measured on track 1
                // too.
                const int track = vertical && !generator.randomized ? info.track : 1;
                // A vertical information runs along its track, so slot 1 is the place nearest the
                // start; a horizontal one sits in the row that its `track` field names.
                const int slot = vertical ? 1 : info.track;
                // SlotDistance indexes without checking, so numbers outside the grid must be
                // dropped before the call.
                if (track < 1 || track > generator.tracks || slot < 1 || slot > generator.MinSlots())
                    continue;
                check(info.placeables.front().templateName,
                      SlotDistance(road, generator, track, slot, length),
                      Index(Index(roadPath, "generators", g), "informations", k));
            }
        }
        for (std::size_t p = 0; p < road.placed.size(); ++p) {
            const PlacementData& placement = road.placed[p];
            // A bad generator number already has its fault from ValidateLevel; here it is passed
            // over so that the lookup below stays within the vector.
            if (placement.generator < 1 || placement.generator > static_cast<int>(road.generators.size()))
                continue;
            const GeneratorData& generator =
                road.generators[static_cast<std::size_t>(placement.generator - 1)];
            // Generation clears the placements of a generator with informations.
            if (!level.old && !generator.informations.empty()) continue;
            // The order of the tests matters: the track is proven valid before it is used to look
            // up that track's slot count.
            if (placement.track < 1 || placement.track > generator.tracks || placement.slot < 1 ||
                placement.slot > generator.slots[static_cast<std::size_t>(placement.track - 1)])
                continue;
            check(placement.templateName,
                  SlotDistance(road, generator, placement.track, placement.slot, length),
                  Index(roadPath, "placed", p));
        }
    }
}

// Where the level's last road gets an encounter from, as a field path, or empty when it gets none.
// Generation clears the fixed placements of a generator that has informations, and does not run in
// an `old` level, so only what the built level will hold counts.
std::string LastRoadEncounter(const LevelData& level, const PlaceableIndex& placeables) {
    // The boss is looked at first, then fixed placements, then informations, and the first hit is
    // returned. A road with several encounters therefore yields one path, enough for the single
    // fault Validate adds.
    const std::vector<RoadData>& roads = level.instance.roads;
    if (roads.empty()) return {};
    const std::size_t last = roads.size() - 1;
    const std::string base = Index("instance", "roads", last);
    // Boss roads count from 1 and `last` from 0: with three roads `last` is 2, so boss road 3
    // matches. A boss road of 0 means no boss and never matches.
    if (level.instance.boss.road == static_cast<int>(last + 1)) return "instance.boss";
    const RoadData& road = roads[last];
    for (std::size_t p = 0; p < road.placed.size(); ++p) {
        const PlacementData& placement = road.placed[p];
        const auto found = placeables.find(placement.templateName);
        if (found == placeables.end() || !found->second.IsMonster()) continue;
        const int g = placement.generator;
        // The range test on `g` guards the index after it. A placement whose generator number is
        // out of range is not treated as cleared and still counts as an encounter.
        const bool cleared = !level.old && g >= 1 && g <= static_cast<int>(road.generators.size()) &&
                             !road.generators[static_cast<std::size_t>(g - 1)].informations.empty();
        if (!cleared) return Index(base, "placed", p);
    }
    // Without generation only the boss and the fixed placements exist, so the informations below
    // must not count.
    if (level.old) return {};
    for (std::size_t g = 0; g < road.generators.size(); ++g)
        for (std::size_t k = 0; k < road.generators[g].informations.size(); ++k)
            if (HasMonster(road.generators[g].informations[k], placeables))
                return Index(Index(base, "generators", g), "informations", k);
    // The empty string is the answer for "no encounter", which Validate tests with empty().
    return {};
}
// Every placeable a level names in its roads, with the field that names it.
struct NamedPlaceable {
    // Points into the placeable index passed to LevelPlaceables, so an entry must not outlive that
    // index.
    const PlaceableData* data;
    std::string field;
};
// Takes the names as written in the roads, in file order and with repeats: a placeable named in
// three places gives three entries, and so up to three faults of the same kind, each at its own
// field. Names that are unknown or whose file was unreadable are left out.
std::vector<NamedPlaceable> LevelPlaceables(const LevelData& level, const PlaceableIndex& placeables) {
    std::vector<NamedPlaceable> named;
    const auto add = [&](const std::string& name, std::string field) {
        const auto found = placeables.find(name);
        if (found != placeables.end() && found->second.readable)
            named.push_back({&found->second, std::move(field)});
    };
    for (std::size_t r = 0; r < level.instance.roads.size(); ++r) {
        const RoadData& road = level.instance.roads[r];
        const std::string roadPath = Index("instance", "roads", r);
        for (std::size_t g = 0; g < road.generators.size(); ++g)
            for (std::size_t k = 0; k < road.generators[g].informations.size(); ++k) {
                const TrackInformationData& info = road.generators[g].informations[k];
                const std::string base = Index(Index(roadPath, "generators", g), "informations", k);
                // A lone template is reported at its information, while one from a longer list is
                // reported at its own entry, such as
                // "instance.roads[0].generators[1].informations[2].placeables[0]".
                for (std::size_t e = 0; e < info.placeables.size(); ++e)
                    add(info.placeables[e].templateName,
                        info.placeables.size() == 1 ? base : Index(base, "placeables", e));
            }
        for (std::size_t p = 0; p < road.placed.size(); ++p)
            add(road.placed[p].templateName, Index(roadPath, "placed", p));
    }
    return named;
}

// The mechanics that need a partner on the same level: a monster whose defeat runs the tap road
// needs the finale, a detonator needs explosives to set off and explosives need a detonator.
void CheckPartners(const LevelData& level, const PlaceableIndex& placeables, AssetFaults& faults) {
    // Two passes are needed: a detonator may be listed before its explosive, so the kinds present
    // must be known for the whole level before any entry is judged.
    const std::vector<NamedPlaceable> named = LevelPlaceables(level, placeables);
    bool explosive = false, detonator = false;
    for (const NamedPlaceable& entry : named) {
        explosive = explosive || entry.data->kind == PlaceableKind::Explosive;
        detonator = detonator || entry.data->kind == PlaceableKind::Detonator;
    }
    for (const NamedPlaceable& entry : named) {
        const PlaceableData& data = *entry.data;
        if (data.IsMonster() && data.encounter.outcome == MonsterOutcome::Tap && !level.instance.hasTapRoads)
            faults.Add(level.file, entry.field,
                       "a level with a tap-road finale (\"" + data.name +
                           "\" has the outcome \"tap\": beaten, it sends the rider down the tap road)");
        if (data.kind == PlaceableKind::Detonator && !explosive)
            faults.Add(level.file, entry.field,
                       "an explosive on the same level (\"" + data.name +
                           "\" is a detonator with nothing to set off)");
        if (data.kind == PlaceableKind::Explosive && !detonator)
            faults.Add(level.file, entry.field,
                       "a detonator on the same level (nothing sets off the explosive \"" + data.name +
                           "\")");
    }
}
} // namespace

// Uses the level's own record only, so it can check a single level without a library. Rules that
// depend on what a placeable is are left to the checks Validate runs after it.
void AssetValidator::ValidateLevel(const LevelData& level, AssetFaults& faults) {
    const std::string& file = level.file;
    const LevelInstanceData& instance = level.instance;
    if (instance.roads.empty())
        faults.Add(file, "instance.roads", "at least one road (the level's type is read from its last road)");
    for (std::size_t r = 0; r < instance.roads.size(); ++r) {
        const RoadData& road = instance.roads[r];
        const std::string roadPath = Index("instance", "roads", r);
        for (std::size_t g = 0; g < road.generators.size(); ++g)
            CheckGenerator(road.generators[g], file, Index(roadPath, "generators", g), faults);
        for (std::size_t p = 0; p < road.placed.size(); ++p) {
            const PlacementData& placement = road.placed[p];
            const std::string base = Index(roadPath, "placed", p);
            // A wrong generator number gives one fault and ends the check of that placement,
            // because track and slot have no meaning without a generator.
            if (const GeneratorData* generator = FindGenerator(road, placement.generator, file, base, faults))
                CheckSlot(*generator, placement.track, placement.slot, file, base, faults);
        }
    }
    const BossSpawnData& boss = instance.boss;
    // Road 0 stands for a level without a boss, and the other boss fields are then ignored.
    if (boss.road != 0) {
        // In a level without roads any boss road is out of range; the inner test keeps quiet
        // there, since the missing roads already have their fault.
        if (boss.road < 1 || boss.road > static_cast<int>(instance.roads.size())) {
            if (!instance.roads.empty())
                faults.Add(file, "instance.boss.road",
                           Range("road", static_cast<int>(instance.roads.size()), "the level's roads"));
        } else {
            const RoadData& road = instance.roads[static_cast<std::size_t>(boss.road - 1)];
            if (const GeneratorData* generator =
                    FindGenerator(road, boss.generator, file, "instance.boss", faults))
                CheckSlot(*generator, boss.track, boss.slot, file, "instance.boss", faults);
        }
    }
}

void AssetValidator::ValidateCatalogue(const AssetLibrary& library, AssetFaults& faults) {
    const CatalogueData& catalogue = library.Catalogue();
    const std::vector<std::shared_ptr<Level>> levels = library.CatalogueLevels();
    const std::vector<NumberLevelGroup> extras = library.CatalogueExtras();
    // A name that is no level was reported by the loader; the draw is judged on a complete list.
    for (const auto& level : levels)
        if (!level && !catalogue.levels.empty()) return;
    for (const NumberLevelGroup& extra : extras)
        if (!extra.Data) return;
    // The rules of a playable catalogue stay with LevelManager, and its texts are passed on here.
    // They are all filed under "levels", including those that concern the extras.
    for (const std::string& fault : LevelManager::CatalogueFaults(levels, extras))
        faults.Add(catalogue.file, "levels", "a playable catalogue: " + fault);
}

void AssetValidator::Validate(const AssetLibrary& library, AssetFaults& faults) {
    for (const auto& [name, level] : library.Levels()) {
        // A level that could not be read is left out of all the level checks, so its incomplete
        // record causes no further faults.
        if (!level->readable) continue;
        ValidateLevel(*level, faults);
        // A path needs two points before distances along it mean anything.
        if (level->instance.path.size() >= 2) CheckReachable(*level, library.Placeables(), faults);
        CheckPartners(*level, library.Placeables(), faults);
        // Only the finale rule follows this line. A check meant for all levels has to go above it,
        // or levels without tap roads would miss it.
        if (!level->instance.hasTapRoads) continue;
        const std::string where = LastRoadEncounter(*level, library.Placeables());
        if (!where.empty())
            faults.Add(level->file, "instance.tapRoads",
                       "no tap-road finale in a level whose last road holds an encounter (" + where + ")");
    }
    // The catalogue is judged only when its record names a file, which the faults need as their
    // source; the collection is checked either way.
    if (!library.Catalogue().file.empty()) ValidateCatalogue(library, faults);
    ValidateCollection(library, faults);
}

void AssetValidator::ValidateCollection(const AssetLibrary& library, AssetFaults& faults) {
    const UnlockablesData& collection = library.UnlockablesFile();
    // An unlockable is ridden on the levels of its own category.
    for (const auto& [type, list] : collection.unlockables)
        for (const UnlockableData& unlockable : list) {
            // A rider that is unknown or unreadable has no category to compare, so the unlockable
            // is passed over here.
            const auto rider = library.Riders().find(unlockable.rider);
            if (rider == library.Riders().end() || !rider->second.readable) continue;
            // Both categories are compared as integers, so the key type of `unlockables` and
            // LevelCategory must keep the same numbering. The message also indexes
            // kLevelCategories with that number, which ties the table's order to it.
            if (static_cast<int>(rider->second.category) != static_cast<int>(type))
                faults.Add(
                    collection.file, unlockable.path + ".template",
                    "a rider of the unlockable's category (\"" + unlockable.rider + "\" rides " +
                        std::string(kLevelCategories[static_cast<std::size_t>(rider->second.category)].name) +
                        " levels)");
        }
    // What monsters and bonus levels name must be in the collection.
    const std::vector<std::string> names = collection.Names();
    // An exact, case-sensitive match against the names gathered once above.
    const auto known = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    const auto expected = [&](const std::string& name) {
        return "the name of an unlockable in unlockables.json" + JsonReader::NoSuchName(name, names);
    };
    // Naming no unlockable is allowed: an empty name passes for monsters here and for levels
    // below. Each fault goes to the file that holds the name, not to the collection's file.
    for (const auto& [name, placeable] : library.Placeables())
        if (placeable.readable && placeable.IsMonster() && !placeable.encounter.unlockable.empty() &&
            !known(placeable.encounter.unlockable))
            faults.Add(placeable.file, "unlockable", expected(placeable.encounter.unlockable));
    for (const auto& [name, level] : library.Levels())
        if (level->readable && !level->bonusCharacter.empty() && !known(level->bonusCharacter))
            faults.Add(level->file, "bonusCharacter", expected(level->bonusCharacter));
}

} // namespace Morvane
