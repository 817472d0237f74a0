/*
 * Reads one placeable template from JSON into a PlaceableData. The kind comes first because it
 * decides which further fields are read: colour, accent, scale and model are common to all kinds,
 * and the switch then reads the rest for that kind alone. Fields of other kinds keep the defaults
 * from the struct. Names of models, weapons and riders are checked against the lists in
 * `references`, and problems go to the caller's fault list while reading carries on.
 */
#include "data/placeables/PlaceableLoader.h"

#include "combat/Health.h"
#include "data/NameSuggestion.h"
#include "data/models/ModelLoader.h"

#include <array>

namespace Morvane {

namespace {
constexpr std::array<EnumName<PlaceableKind>, 8> kKinds{{
    {"gem", PlaceableKind::Gem},
    {"key", PlaceableKind::Key},
    {"health", PlaceableKind::Health},
    {"bullets", PlaceableKind::Bullets},
    {"obstacle", PlaceableKind::Obstacle},
    {"encounter", PlaceableKind::Encounter},
    {"explosive", PlaceableKind::Explosive},
    {"detonator", PlaceableKind::Detonator},
}};
constexpr std::array<EnumName<CameraState>, 11> kCameraStates{{
    {"default", CameraState::Default},
    {"battle", CameraState::Battle},
    {"rotateAround", CameraState::RotateAround},
    {"nothing", CameraState::Nothing},
    {"start", CameraState::Start},
    {"endBoss", CameraState::EndBoss},
    {"tapRoad", CameraState::TapRoad},
    {"enemyTap", CameraState::EnemyTap},
    {"followMonster", CameraState::FollowMonster},
    {"followTransform", CameraState::FollowTransform},
    {"shop", CameraState::Shop},
}};
constexpr std::array<EnumName<MonsterOutcome>, 5> kOutcomes{{
    {"destroy", MonsterOutcome::Destroy},
    {"capture", MonsterOutcome::Capture},
    {"ride", MonsterOutcome::Ride},
    {"tap", MonsterOutcome::Tap},
    {"boss", MonsterOutcome::Boss},
}};
constexpr std::array<EnumName<TypeMonster>, 5> kTypes{{
    {"spider", TypeMonster::Spider},
    {"bird", TypeMonster::Bird},
    {"golem", TypeMonster::Golem},
    {"bee", TypeMonster::Bee},
    {"dragon", TypeMonster::Dragon},
}};

// Repeats the names in kTypes for the fault message about a missing type, so a new type has to be
// added to both.
const std::array<std::string, 5> kTypeNames{"spider", "bird", "golem", "bee", "dragon"};

// A pad across one track, flat on the road.
constexpr glm::vec3 kDetonatorSize{2.0f, 0.3f, 2.0f};

// A box of three sizes, each from 0.05 to 50, as an obstacle's.
glm::vec3 ReadBox(JsonReader& reader, std::string_view key, glm::vec3 fallback) {
    return reader.Vec3(key, fallback, 0.05f, 50.0f, "a box of three sizes [x, y, z]");
}

// The optional looks of an encounter's fight: sparkles for a new monster, the start-delay flash
// and the hit pop. Each is an object of its own; `true` takes every default.
template <typename T>
std::optional<JsonReader> ReadLook(JsonReader& reader, std::string_view key, T& out, bool& given) {
    // The caller reuses one flag for several looks, so it is cleared first; an absent field must
    // not inherit the answer of the look before it.
    given = false;
    const JsonReader::Json* value = reader.Find(key);
    if (!value) return std::nullopt;
    if (value->is_boolean()) {
        // A written false switches the look off just as leaving the field out does.
        given = value->template get<bool>();
        out = T{};
        return std::nullopt;
    }
    // Set before the object is opened, so the look counts as given whatever reader.Object returns,
    // with `out` already holding the defaults.
    given = true;
    out = T{};
    return reader.Object(key);
}

// Each look is read in three steps: ReadLook fills in the defaults, an object overrides single
// fields, and the result is stored if the look was given. For example "newEffect": true gives 24
// sparkles in the default colour, while {"count": 50} changes only the number.
void ReadEncounterLooks(JsonReader& reader, EncounterData& e) {
    bool given = false;
    NewEffectData sparkles;
    if (auto look = ReadLook(reader, "newEffect", sparkles, given)) {
        sparkles.color = look->Color("color", sparkles.color);
        sparkles.count = look->Int("count", sparkles.count, 1, 200);
    }
    // Must come before the next ReadLook call, which overwrites the flag. It stands outside the
    // block above because `true` gives a look without a reader.
    if (given) e.newEffect = sparkles;
    DelayFlashData flash;
    if (auto look = ReadLook(reader, "delayFlash", flash, given)) {
        flash.color = look->Color("color", flash.color);
        flash.black = look->Bool("black", flash.black);
    }
    if (given) e.delayFlash = flash;
    HitPopData pop;
    if (auto look = ReadLook(reader, "hitPop", pop, given)) {
        pop.from = look->Float("from", pop.from, 0.1f, 5.0f);
        pop.to = look->Float("to", pop.to, 0.1f, 5.0f);
        // The range starts at 0.01 so that a pop lasting no time at all is not a valid setting.
        pop.duration = look->Float("duration", pop.duration, 0.01f, 5.0f);
    }
    if (given) e.hitPop = pop;
}

// The amount depends on the kind, which a single default in PlaceableData cannot express. Keys
// take the last branch and add 1.
int DefaultAmount(PlaceableKind kind) {
    switch (kind) {
    case PlaceableKind::Gem:
        return 3;
    case PlaceableKind::Health:
        return 10;
    case PlaceableKind::Bullets:
        return 3;
    default:
        return 1;
    }
}
} // namespace

PlaceableData PlaceableLoader::Load(const JsonReader::Json& root, const std::string& file,
                                    const std::string& name, const PlaceableReferences& references,
                                    AssetFaults& faults) {
    PlaceableData data;
    data.name = name;
    data.file = file;
    JsonReader reader(root, file, "", faults);
    if (!reader.Valid()) {
        // The root could not be used, so only the name and file are filled in; the flag tells
        // callers not to rely on the rest.
        data.readable = false;
        return data;
    }
    const auto kind = reader.RequireEnum<PlaceableKind>("kind", kKinds);
    if (!kind) {
        // Without its kind the other fields cannot be told apart from typos.
        reader.IgnoreRest();
        return data;
    }
    data.kind = *kind;
    // The template's own name serves when "model" is absent: a template called "gem" picks up a
    // model called "gem" if there is one.
    data.model = ModelLoader::ReadReference(reader, name, references.models);
    data.color = reader.Color("color", data.color);
    // Stored only when written; an empty accent is what makes ModelPalette::From derive one. The
    // body colour, read just above, is the fallback here, so the order matters.
    if (reader.Has("accent")) data.accent = reader.Color("accent", data.color);
    data.scale = reader.Float("scale", data.scale, 0.1f, 10.0f);
    // There is no default branch: every PlaceableKind has its case, and a new kind needs one here
    // and a name in kKinds.
    switch (data.kind) {
    case PlaceableKind::Gem:
    case PlaceableKind::Key:
    case PlaceableKind::Health:
    case PlaceableKind::Bullets:
        data.amount = reader.Int("amount", DefaultAmount(data.kind), 1, 1000);
        data.pickupRadius = reader.Float("pickupRadius", data.pickupRadius, 0.05f, 20.0f);
        break;
    case PlaceableKind::Obstacle:
        data.size = reader.Vec3("size", data.size, 0.05f, 50.0f, "a box of three sizes [x, y, z]");
        // Zero is allowed, for an obstacle that slows the rider without hurting.
        data.damage = reader.Int("damage", data.damage, 0, Health::MAX);
        data.slowPercentage = reader.Float("slowPercentage", data.slowPercentage, 0.0f, 1.0f);
        data.destroyable = reader.Bool("destroyable", data.destroyable);
        break;
    case PlaceableKind::Explosive:
        data.radius = reader.Float("radius", data.radius, 0.5f, 30.0f);
        break;
    case PlaceableKind::Detonator:
        // The fallback is the flat pad, not the unit cube that PlaceableData starts with and an
        // obstacle uses.
        data.size = ReadBox(reader, "size", kDetonatorSize);
        break;
    case PlaceableKind::Encounter: {
        EncounterData& e = data.encounter;
        // Without a display name the monster is called after its template.
        e.monster = reader.String("monster", name);
        // Hit points never go above the ceiling every fighter shares.
        e.health = reader.Int("health", e.health, 1, Health::MAX);
        e.weapon = reader.AssetName("weapon", references.weapons, "a weapon file in weapons/", false);
        e.unlockable = reader.String("unlockable", "");
        e.outcome = reader.Enum<MonsterOutcome>("outcome", e.outcome, kOutcomes);
        // The type has a default, Spider, so its value alone cannot show whether the designer
        // chose one; this flag can.
        e.hasType = reader.Has("type");
        e.type = reader.Enum<TypeMonster>("type", e.type, kTypes);
        // Only a capture needs the type, so other outcomes may leave it out without a fault.
        if (e.outcome == MonsterOutcome::Capture && !e.hasType)
            reader.Fault("type",
                         "one of " + QuotedList(kTypeNames) + " (missing; a capture flies its kind's icon)");
        // Tests that the field is there, not what it holds, so a rider name that matches no file
        // is not also reported as missing.
        const bool hasRider = reader.Has("rider");
        e.rider = reader.AssetName("rider", references.riders, "a rider file in riders/", false);
        if (e.outcome == MonsterOutcome::Ride && !hasRider)
            reader.Fault("rider", "the name of a rider file in riders/ (missing; the rider jumps onto it)");
        ReadEncounterLooks(reader, e);
        e.startDelay = reader.Float("startDelay", e.startDelay, 0.0f, 10.0f);
        e.newDelay = reader.Float("newDelay", e.newDelay, 0.0f, 10.0f);
        e.camera = reader.Enum<CameraState>("camera", e.camera, kCameraStates);
        e.isCPI = reader.Bool("isCPI", e.isCPI);
        e.detectorDistance = reader.Float("detectorDistance", e.detectorDistance, 0.0f, 200.0f);
        e.detectorSize =
            reader.Vec3("detectorSize", e.detectorSize, 0.05f, 200.0f, "a box of three sizes [x, y, z]");
        if (e.detectorSize.x <= 0.0f || e.detectorSize.y <= 0.0f || e.detectorSize.z <= 0.0f) {
            reader.Fault("detectorSize", "a box of three sizes above 0 [x, y, z]");
            // One bad size puts back the whole default box, 20 by 4 by 1. It is taken from a fresh
            // EncounterData because the reading above has already overwritten this one.
            e.detectorSize = EncounterData{}.detectorSize;
        }
        break;
    }
    }
    return data;
}

} // namespace Morvane
