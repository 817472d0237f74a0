/*
 * Turns the parsed JSON of a theme into a ThemeData, keeping defaults where the file is silent.
 * Load starts from the struct's defaults and a seed hashed from the theme's name, then overwrites
 * field by field, handing the current value to the reader as the fallback. Ground and scenery go
 * through helpers that match names against the two tables here. Problems are added to the faults
 * and do not stop the load, unless the root itself cannot be read.
 */
#include "data/themes/ThemeLoader.h"

#include <array>

namespace Morvane {

namespace {
constexpr std::array<EnumName<Engine::TexturePattern>, 5> kThemePatternNames{{
    {"solid", Engine::TexturePattern::Solid},
    {"checker", Engine::TexturePattern::Checker},
    {"stripes", Engine::TexturePattern::Stripes},
    {"noise", Engine::TexturePattern::Noise},
    {"speckle", Engine::TexturePattern::Speckle},
}};

constexpr std::array<EnumName<SceneryKind>, 10> kThemeSceneryNames{{
    {"tree", SceneryKind::Tree},
    {"pine", SceneryKind::Pine},
    {"bush", SceneryKind::Bush},
    {"rock", SceneryKind::Rock},
    {"flower", SceneryKind::Flower},
    {"coral", SceneryKind::Coral},
    {"seaweed", SceneryKind::Seaweed},
    {"cloud", SceneryKind::Cloud},
    {"pillar", SceneryKind::Pillar},
    {"island", SceneryKind::Island},
}};

// The same name always gives the same scenery, and two themes rarely the same.
std::uint32_t ThemeNameSeed(const std::string& name) {
    // 32-bit FNV-1a: xor first, then a multiply that wraps. The cast to unsigned char gives
    // non-ASCII names the same hash whether char is signed or not.
    std::uint32_t hash = 2166136261u;
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash == 0 ? 1u : hash;
}

// "ground": a colour alone for a plain ground, or an object with the texture's pattern.
void ReadThemeGround(JsonReader& reader, GroundData& ground) {
    const JsonReader::Json* value = reader.Find("ground");
    if (!value) return;
    if (value->is_string()) {
        if (reader.ToColor(*value, reader.FieldPath("ground"), ground.color)) {
            // A single colour replaces the default accent and noise pattern too; a string that is
            // no colour leaves both as they were.
            ground.accent = ground.color;
            ground.pattern = Engine::TexturePattern::Solid;
        }
        return;
    }
    if (!value->is_object()) {
        reader.Fault("ground",
                     R"(a colour "#rrggbb" or a ground object {"color", "accent", "pattern", "tiling"})");
        return;
    }
    std::optional<JsonReader> object = reader.Object("ground");
    if (!object) return;
    ground.color = object->Color("color", ground.color);
    ground.accent = object->Color("accent", ground.accent);
    ground.pattern = object->Enum("pattern", ground.pattern, ThemeLoader::PatternNames());
    ground.tiling = object->Float("tiling", ground.tiling, 0.5f, 500.0f);
    ground.cells = object->Int("cells", ground.cells, 1, 64);
}

void ReadThemeScenery(JsonReader& reader, std::vector<SceneryData>& scenery) {
    for (JsonReader& entry : reader.Objects("scenery")) {
        if (!entry.Valid()) continue;
        SceneryData prop;
        const std::optional<SceneryKind> kind = entry.RequireEnum("kind", ThemeLoader::SceneryNames());
        const std::optional<int> count = entry.RequireInt("count", 0, ThemeLoader::MAX_SCENERY_COUNT);
        if (entry.Has("color")) prop.color = entry.Color("color", glm::vec4(1.0f));
        if (entry.Has("accent")) prop.accent = entry.Color("accent", glm::vec4(1.0f));
        prop.size = entry.Range("size", prop.size, 0.05f, 20.0f);
        // Tested after the optional fields, so those are read even in an entry that is then
        // dropped. A count of 0 is still a value, so such an entry is kept.
        if (!kind || !count) continue;
        prop.kind = *kind;
        prop.count = *count;
        scenery.push_back(prop);
    }
}
} // namespace

std::span<const EnumName<Engine::TexturePattern>> ThemeLoader::PatternNames() {
    return kThemePatternNames;
}

std::span<const EnumName<SceneryKind>> ThemeLoader::SceneryNames() {
    return kThemeSceneryNames;
}

ThemeData ThemeLoader::Load(const JsonReader::Json& root, const std::string& file, const std::string& name,
                            AssetFaults& faults) {
    ThemeData data;
    data.name = name;
    data.file = file;
    // Set before the root is checked, so an unreadable theme still carries the seed of its name.
    data.seed = ThemeNameSeed(name);
    JsonReader reader(root, file, "", faults);
    if (!reader.Valid()) {
        data.readable = false;
        return data;
    }
    data.sky = reader.Color("sky", data.sky);
    // Without a horizon of its own the sky fades down into the fog.
    data.fog = reader.Color("fog", data.fog);
    // Needs the fog to be read first. With neither key in the file, the struct's default horizon
    // stands.
    data.horizon = reader.Color("horizon", reader.Has("fog") ? data.fog : data.horizon);
    if (reader.Has("road")) data.road = reader.Color("road", glm::vec4(1.0f));
    data.fogStart = reader.Float("fogStart", data.fogStart, 0.0f, 5000.0f);
    data.fogEnd = reader.Float("fogEnd", data.fogEnd, 0.0f, 5000.0f);
    // An end of 0 skips the test. A start of 80 with an end of 80 is a fault and turns the fog
    // off, as no distance is left to fade over.
    if (data.fogEnd > 0.0f && data.fogEnd <= data.fogStart) {
        reader.Fault("fogEnd", "a number greater than fogStart, or 0 for no fog");
        data.fogEnd = 0.0f;
    }
    ReadThemeGround(reader, data.ground);
    ReadThemeScenery(reader, data.scenery);
    // The reader works in signed int, so the name's hash loses its top bit to give a non-negative
    // fallback: 0x80000005 becomes 5.
    data.seed = static_cast<std::uint32_t>(
        reader.Int("seed", static_cast<int>(data.seed & 0x7fffffffu), 0, JsonReader::kNoMax));
    return data;
}

} // namespace Morvane
