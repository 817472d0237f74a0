/*
 * Reads a level file into a LevelData: Load takes the level's own fields, then hands the
 * "instance" object to an InstanceReader, which builds the path, roads, finale, boss and finish
 * line. Template names are looked up in the placeable index on the way, so the placeables have to
 * be loaded before the levels. Faults are collected rather than thrown, and the bad value is
 * replaced or left out so that the rest of the file is still read. Numbers are held to fixed
 * ranges here; whether a slot exists in a road's grid is not looked at.
 */
#include "data/levels/LevelLoader.h"

#include "data/NameSuggestion.h"
#include "data/catalogue/LevelCategoryNames.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>

namespace Morvane {

namespace {
constexpr std::array<EnumName<TrackAxis>, 2> kAxes{{
    {"vertical", TrackAxis::Vertical},
    {"horizontal", TrackAxis::Horizontal},
}};

const GradientKeys kDefaultTapGradient{{0.0f, {1.0f, 0.85f, 0.3f, 1.0f}}, {1.0f, {1.0f, 0.3f, 0.55f, 1.0f}}};
// Gold, pink, sky blue and lime confetti.
const GradientKeys kDefaultConfetti{{0.0f, {1.0f, 0.85f, 0.25f, 1.0f}},
                                    {0.33f, {1.0f, 0.35f, 0.65f, 1.0f}},
                                    {0.67f, {0.35f, 0.8f, 1.0f, 1.0f}},
                                    {1.0f, {0.55f, 0.95f, 0.35f, 1.0f}}};

// Keeps what the parts of an instance share: the placeable index and the names offered as
// suggestions when a template is not found. It holds the index by reference, so it must not
// outlive it; Load keeps one only for the length of a call.
class InstanceReader {
public:
    // Two name lists are kept so that a mistyped boss is compared with encounters alone, while
    // other slots are compared with every placeable.
    explicit InstanceReader(const PlaceableIndex& placeables) : _placeables(placeables) {
        for (const auto& [name, data] : placeables) {
            _names.push_back(name);
            if (data.IsMonster()) _encounterNames.push_back(name);
        }
    }

    // A required placeable template name; `encounter` asks for a monster encounter template.
    std::string Template(JsonReader& reader, std::string_view key, bool encounter) {
        const auto name = reader.RequireString(key);
        if (!name) return {};
        const auto found = _placeables.find(*name);
        if (found == _placeables.end()) {
            const std::string expected = encounter ? "the name of an encounter template in placeables/"
                                                   : "the name of a placeable template in placeables/";
            reader.Fault(key, expected + JsonReader::NoSuchName(*name, encounter ? _encounterNames : _names));
            return {};
        }
        // A template whose own file could not be read is accepted by name. Its record cannot tell
        // whether it is an encounter, and testing it would blame the level for a mistake in the
        // placeable file.
        if (!found->second.readable) return *name;
        if (encounter && !found->second.IsMonster()) {
            reader.Fault(key, "the name of an encounter template (\"" + *name + "\" is not an encounter)");
            return {};
        }
        return *name;
    }

    std::vector<Engine::BezierKnot> Path(JsonReader& instance) {
        std::vector<Engine::BezierKnot> knots;
        auto path = instance.RequireObject("path");
        if (!path) return knots;
        const bool hasPoints = path->Has("points"), hasKnots = path->Has("knots");
        // Equal flags mean that both forms are there or neither is; the message then depends on
        // which.
        if (hasPoints == hasKnots) {
            path->Fault("", hasPoints
                                ? "either \"points\" or \"knots\", not both"
                                : "\"points\": [[x, y, z], ...] or \"knots\": [{ \"position\": ... }, ...]");
            path->IgnoreRest();
            return knots;
        }
        if (hasPoints) {
            std::vector<glm::vec3> points;
            for (const JsonReader::Item& item : path->Items("points")) {
                glm::vec3 p(0.0f);
                // A point that cannot be read is left out and the others close up around it, so
                // the path is still measured below.
                if (path->ToVec3(*item.value, item.path, -LevelLoader::MAX_COORDINATE,
                                 LevelLoader::MAX_COORDINATE, p))
                    points.push_back(p);
            }
            // Plain points carry no tangents, so SmoothKnots makes the knots; the "knots" form
            // gives its tangents itself.
            knots = Engine::BezierPath::SmoothKnots(points);
        } else {
            for (JsonReader& knot : path->Objects("knots")) {
                Engine::BezierKnot k;
                // Checked by hand because the read below has a default, and a knot without a
                // position would otherwise land at that default.
                if (!knot.Has("position"))
                    knot.Fault("position", "a point of three numbers [x, y, z] (missing)");
                k.position = knot.Vec3("position", k.position, -LevelLoader::MAX_COORDINATE,
                                       LevelLoader::MAX_COORDINATE);
                k.tangentIn =
                    knot.Vec3("in", k.tangentIn, -LevelLoader::MAX_COORDINATE, LevelLoader::MAX_COORDINATE);
                k.tangentOut =
                    knot.Vec3("out", k.tangentOut, -LevelLoader::MAX_COORDINATE, LevelLoader::MAX_COORDINATE);
                if (knot.Valid()) knots.push_back(k);
            }
        }
        const std::string_view key = hasPoints ? "points" : "knots";
        // The count is tested first, so a length is measured only on a path of two knots or more.
        // The knots are returned even after a fault.
        if (knots.size() < 2) {
            path->Fault(key, "at least two points");
        } else if (const float length = Engine::BezierPath(knots).Length(); length <= 0.0f) {
            path->Fault(key, "points that do not all coincide (the path has no length)");
        } else if (length > LevelLoader::MAX_PATH_LENGTH) {
            // The length is rounded to the nearest hundred for the message: 12345 is shown as
            // 12300.
            path->Fault(
                key, "a path at most " + Format(LevelLoader::MAX_PATH_LENGTH) + " long (this one is about " +
                         std::to_string(static_cast<long long>(std::lround(length / 100.0f) * 100)) + ")");
        }
        return knots;
    }

    TrackInformationData Information(JsonReader& reader, bool randomized) {
        TrackInformationData info;
        info.axis = reader.Enum<TrackAxis>("axis", info.axis, kAxes);
        // A randomized generator leaves the track at 0, the mark for one that is drawn later.
        // Otherwise the track is required, and 1 takes its place when it is missing.
        if (randomized) {
            if (reader.Has("track"))
                reader.Fault("track", "no track in a randomized generator (it draws its own)");
        } else {
            info.track = reader.RequireInt("track", 1, 1000).value_or(1);
        }
        const bool single = reader.Has("template"), list = reader.Has("placeables");
        if (single && list) {
            reader.Fault("placeables", "either \"template\" (with \"count\") or \"placeables\", not both");
        } else if (single) {
            // The short form becomes a list of one entry, so users of the record have a single
            // shape to handle. A name that failed its check is stored empty and its entry stays.
            PlaceableCountData entry;
            entry.templateName = Template(reader, "template", false);
            entry.count = reader.Int("count", entry.count, 1, 1000);
            info.placeables.push_back(std::move(entry));
        } else if (list) {
            std::vector<JsonReader> entries = reader.Objects("placeables");
            // Find cannot return null here, since the key is known to exist. The is_array test
            // keeps this message for real lists, because a value of another type also yields no
            // entries.
            if (entries.empty() && reader.Find("placeables")->is_array())
                reader.Fault("placeables", "a list of at least one { \"template\": ..., \"count\": ... }");
            for (JsonReader& entryReader : entries) {
                PlaceableCountData entry;
                entry.templateName = Template(entryReader, "template", false);
                entry.count = entryReader.Int("count", entry.count, 1, 1000);
                info.placeables.push_back(std::move(entry));
            }
        } else {
            reader.Fault("template", "a placeable template name, or a \"placeables\" list (missing)");
        }
        return info;
    }

    // `from`/`to` as fractions 0..1 with from below to; a fault names `to`.
    static void Span(JsonReader& reader, float& from, float& to) {
        // Both arguments come in holding the caller's defaults, which stand for whichever end the
        // file omits.
        from = reader.Float("from", from, 0.0f, 1.0f);
        to = reader.Float("to", to, 0.0f, 1.0f);
        if (from >= to) {
            // Blames a field the designer wrote where possible. The second of four roads defaults
            // to 0.25 to 0.5; with only "from": 0.6 the fault falls on "from" and asks for a
            // number below 0.5.
            reader.Fault(reader.Has("to") ? "to" : "from",
                         reader.Has("to") ? "a number above \"from\" (" + Format(from) + ")"
                                          : "a number below \"to\" (" + Format(to) + ")");
            // Falls back to the full stretch, not to the caller's defaults.
            from = 0.0f;
            to = 1.0f;
        }
    }

    GeneratorData Generator(JsonReader& reader) {
        GeneratorData generator;
        generator.randomized = reader.Bool("randomized", false);
        // Remembered because the length of a "slots" list sets the number of tracks only when the
        // file gives none.
        const bool hasTracks = reader.Has("tracks");
        generator.tracks = reader.Int("tracks", generator.tracks, 1, 100);
        generator.trackSpacing = reader.Float("trackSpacing", generator.trackSpacing, 0.0f, 20.0f);
        Span(reader, generator.from, generator.to);
        int perTrack = 8;
        if (const JsonReader::Json* slots = reader.Find("slots"); slots && slots->is_array()) {
            for (const JsonReader::Item& item : reader.Items("slots")) {
                // A count that cannot be read still takes its place in the list, so the counts
                // after it stay with their own tracks.
                int count = perTrack;
                reader.ToInt(*item.value, item.path, 1, 1000, count);
                generator.slots.push_back(count);
            }
            // "slots": [8, 6, 8] without "tracks" makes three tracks. With "tracks": 5 the same
            // list is a fault, and the generator gets five tracks of 8 slots. An empty list ends
            // in that fault too, as the default of five tracks still holds.
            if (!hasTracks && !generator.slots.empty())
                generator.tracks = static_cast<int>(generator.slots.size());
            if (static_cast<int>(generator.slots.size()) != generator.tracks) {
                reader.Fault("slots",
                             "one slot count per track (" + std::to_string(generator.tracks) + " numbers)");
                generator.slots.assign(static_cast<std::size_t>(generator.tracks), perTrack);
            }
        } else {
            // One number, or none, serves all tracks alike: 6 with three tracks becomes 6, 6, 6.
            perTrack = reader.Int("slots", perTrack, 1, 1000);
            generator.slots.assign(static_cast<std::size_t>(generator.tracks), perTrack);
        }
        // Read after "randomized", which decides whether an information may name a track.
        for (JsonReader& info : reader.Objects("informations"))
            generator.informations.push_back(Information(info, generator.randomized));
        return generator;
    }

    // The generator may be left out and is then the road's first. Track and slot must be given,
    // with 1 put in their place after a fault.
    PlacementData Placement(JsonReader& reader) {
        PlacementData placement;
        placement.generator = reader.Int("generator", placement.generator, 1, 100);
        placement.track = reader.RequireInt("track", 1, 1000).value_or(1);
        placement.slot = reader.RequireInt("slot", 1, 1000).value_or(1);
        placement.templateName = Template(reader, "template", false);
        return placement;
    }

    std::vector<RoadData> Roads(JsonReader& instance) {
        std::vector<RoadData> roads;
        std::vector<JsonReader> readers = instance.Objects("roads");
        // Without roads this is 0, but then the loop that divides by it does not run.
        const float n = static_cast<float>(readers.size());
        for (std::size_t i = 0; i < readers.size(); ++i) {
            JsonReader& reader = readers[i];
            RoadData road;
            // Roads are laid evenly along the path unless a designer says otherwise.
            road.from = static_cast<float>(i) / n;
            // The third of four roads gets 0.5 to 0.75, and the last one ends at exactly 1.
            road.to = static_cast<float>(i + 1) / n;
            Span(reader, road.from, road.to);
            if (reader.Has("generators")) {
                for (JsonReader& generator : reader.Objects("generators"))
                    road.generators.push_back(Generator(generator));
            }
            // A missing or empty "generators" list gives one plain grid of five tracks with 8
            // slots and nothing to generate, so placements that count on generator 1 have a grid.
            // The slots are filled in here because GeneratorData starts with none.
            if (road.generators.empty()) {
                GeneratorData generator;
                generator.slots.assign(static_cast<std::size_t>(generator.tracks), 8);
                road.generators.push_back(std::move(generator));
            }
            for (JsonReader& placement : reader.Objects("placed"))
                road.placed.push_back(Placement(placement));
            roads.push_back(std::move(road));
        }
        return roads;
    }

    TapRoadsData TapRoads(JsonReader& reader) {
        TapRoadsData tap;
        tap.markers = reader.Int("markers", tap.markers, 1, 1000);
        tap.distance = reader.Float("distance", tap.distance, 0.0f, 500.0f);
        // Starts above 0 so that the markers do not all stand on one spot.
        tap.spacing = reader.Float("spacing", tap.spacing, 0.1f, 50.0f);
        tap.min = reader.Int("min", tap.min, 0, LevelLoader::MAX_TAP_GEMS);
        tap.max = reader.Int("max", tap.max, 0, LevelLoader::MAX_TAP_GEMS);
        // A file with only "min": 200 comes here too, as the default max is 100; both are then
        // 200, and the finale shows a single value.
        if (tap.max < tap.min) {
            reader.Fault("max", JsonReader::DescribeInt(tap.min, LevelLoader::MAX_TAP_GEMS) +
                                    " (no lower than \"min\")");
            tap.max = tap.min;
        }
        tap.percentage = reader.Float("percentage", tap.percentage, 0.0f, 1.0f);
        tap.gradient = ReadGradient(reader, "gradient", kDefaultTapGradient);
        return tap;
    }

    FinishLineData FinishLine(JsonReader& reader) {
        FinishLineData line;
        line.distance = reader.Float("distance", line.distance, -200.0f, 200.0f);
        line.width = reader.Float("width", line.width, 2.0f, 60.0f);
        line.color = reader.Color("color", line.color);
        line.confetti = ReadGradient(reader, "confetti", kDefaultConfetti);
        return line;
    }

    BossSpawnData Boss(JsonReader& reader) {
        BossSpawnData boss;
        boss.templateName = Template(reader, "template", true);
        // The presence of "road" chooses between the two ways to place a boss. The range starts at
        // 1 because 0 in the record means beyond the end of the path, which a file asks for by
        // omitting the field.
        if (reader.Has("road")) {
            boss.road = reader.Int("road", 1, 1, 100);
            boss.generator = reader.Int("generator", boss.generator, 1, 100);
            boss.track = reader.RequireInt("track", 1, 1000).value_or(1);
            boss.slot = reader.RequireInt("slot", 1, 1000).value_or(1);
            // A distance next to a slot is reported and not read, so the record keeps its default
            // distance.
            if (reader.Has("distance"))
                reader.Fault("distance", "no distance for a boss in a slot (it stands in the slot)");
        } else {
            boss.distance = reader.Float("distance", boss.distance, 0.0f, 500.0f);
        }
        return boss;
    }

    // Writes a number without spare zeros for use in messages. std::to_string gives six decimals,
    // so 0.25 arrives as "0.250000" and leaves as "0.25". For 100 the trimming stops at the point
    // in "100.", which is removed last, so the zeros before it survive.
    static std::string Format(float value) {
        std::string text = std::to_string(value);
        while (text.size() > 1 && text.back() == '0')
            text.pop_back();
        if (text.back() == '.') text.pop_back();
        return text;
    }

private:
    const PlaceableIndex& _placeables;
    std::vector<std::string> _names;
    std::vector<std::string> _encounterNames;
};
} // namespace

LevelData LevelLoader::Load(const JsonReader::Json& root, const std::string& file, const std::string& name,
                            const PlaceableIndex& placeables, std::span<const std::string> themes,
                            AssetFaults& faults) {
    LevelData level;
    level.name = name;
    level.file = file;
    JsonReader reader(root, file, "", faults);
    if (!reader.Valid()) {
        // Set only when the root itself is unusable. A level without an "instance" returns early
        // further down but still counts as readable, with an empty instance.
        level.readable = false;
        return level;
    }
    level.category = reader.RequireEnum<LevelCategory>("category", kLevelCategories).value_or(level.category);
    level.randomizable = reader.Bool("randomizable", level.randomizable);
    level.old = reader.Bool("old", level.old);
    if (auto sides = reader.Object("sides")) {
        level.sides.Min = sides->Float("min", level.sides.Min, -20.0f, 20.0f);
        level.sides.Max = sides->Float("max", level.sides.Max, -20.0f, 20.0f);
        // Equal sides are allowed. Both ends go back to their defaults together, since keeping one
        // could leave them crossed: "max": -6 alone conflicts with the default min of -4.
        if (level.sides.Min > level.sides.Max) {
            sides->Fault(sides->Has("max") ? "max" : "min", "\"min\" no greater than \"max\"");
            level.sides = SideMinMax{-4.0f, 4.0f};
        }
    }
    level.useWaterRenderer = reader.Bool("useWaterRenderer", level.useWaterRenderer);
    level.isBonusLevel = reader.Bool("isBonusLevel", level.isBonusLevel);
    level.bonusCharacter = reader.String("bonusCharacter", "");
    level.offerSpecial = reader.Bool("offerSpecial", level.offerSpecial);
    level.theme = reader.AssetName("theme", themes, "a theme file in themes/", false);

    auto instance = reader.RequireObject("instance");
    if (!instance) return level;
    InstanceReader read(placeables);
    level.instance.path = read.Path(*instance);
    level.instance.roads = read.Roads(*instance);
    // The object's presence switches the finale on, so an empty "tapRoads": {} gives one made of
    // defaults. The finish line works the same way.
    if (auto tap = instance->Object("tapRoads")) {
        level.instance.hasTapRoads = true;
        level.instance.tapRoads = read.TapRoads(*tap);
    }
    if (auto boss = instance->RequireObject("boss")) level.instance.boss = read.Boss(*boss);
    if (auto line = instance->Object("finishLine")) level.instance.finishLine = read.FinishLine(*line);
    // The landing strip is part of the instance with or without this object, which only changes
    // its distance.
    if (auto strip = instance->Object("landingStrip"))
        level.instance.landingStrip.distance =
            strip->Float("distance", level.instance.landingStrip.distance, 0.0f, 100.0f);
    return level;
}

} // namespace Morvane
