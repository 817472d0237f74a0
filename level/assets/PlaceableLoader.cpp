/*
 * Turns the JSON of one placeable into a PlaceableData record, using tables of the enum spellings
 * it accepts. The kind has to be known first, because after the common fields a switch reads just
 * the fields that kind uses. Past that point a fault does not stop the load: it is noted in the
 * fault list and the field falls back to a default.
 */
#include "level/assets/PlaceableLoader.h"

#include <array>

namespace Morvane {

namespace {
constexpr std::array<EnumName<PlaceableKind>, 4> kKinds{{
    {"gem", PlaceableKind::Gem},
    {"key", PlaceableKind::Key},
    {"obstacle", PlaceableKind::Obstacle},
    {"encounter", PlaceableKind::Encounter},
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
constexpr std::array<EnumName<MonsterOutcome>, 3> kOutcomes{{
    {"destroy", MonsterOutcome::Destroy},
    {"capture", MonsterOutcome::Capture},
    {"ride", MonsterOutcome::Ride},
}};
} // namespace

PlaceableData PlaceableLoader::Load(const JsonReader::Json& root, const std::string& file,
                                    const std::string& name, AssetFaults& faults) {
    PlaceableData data;
    data.name = name;
    data.file = file;
    JsonReader reader(root, file, "", faults);
    // A false readable tells a file with no usable root from one that merely has faulty fields;
    // the caller still gets the name and file.
    if (!reader.Valid()) {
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
    // The placeable's own name stands in for a missing model, as it does for an encounter's
    // monster below.
    data.model = reader.String("model", name);
    data.color = reader.Color("color", data.color);
    data.scale = reader.PositiveFloat("scale", data.scale);
    switch (data.kind) {
    case PlaceableKind::Gem:
    case PlaceableKind::Key:
        // A gem is worth 3 and a key 1 unless the file says otherwise, and the lowest amount
        // accepted is 1.
        data.amount = reader.Int("amount", data.kind == PlaceableKind::Gem ? 3 : 1, 1);
        data.pickupRadius = reader.PositiveFloat("pickupRadius", data.pickupRadius);
        break;
    case PlaceableKind::Obstacle:
        data.size = reader.Vec3("size", data.size);
        // One bad side discards the whole box: [2, 0, 4] becomes [1, 1, 1], not [2, 1, 4].
        if (data.size.x <= 0.0f || data.size.y <= 0.0f || data.size.z <= 0.0f) {
            reader.Fault("size", "a box of three sizes above 0 [x, y, z]");
            data.size = glm::vec3(1.0f);
        }
        data.damage = reader.Int("damage", data.damage, 0);
        data.slowPercentage = reader.Float("slowPercentage", data.slowPercentage, 0.0f, 1.0f);
        break;
    case PlaceableKind::Encounter: {
        EncounterData& e = data.encounter;
        e.monster = reader.String("monster", name);
        e.health = reader.Int("health", e.health, 1);
        e.weapon = reader.String("weapon", "");
        e.unlockable = reader.String("unlockable", "");
        e.outcome = reader.Enum<MonsterOutcome>("outcome", e.outcome, kOutcomes);
        e.startDelay = reader.Float("startDelay", e.startDelay, 0.0f);
        e.newDelay = reader.Float("newDelay", e.newDelay, 0.0f);
        e.camera = reader.Enum<CameraState>("camera", e.camera, kCameraStates);
        e.isCPI = reader.Bool("isCPI", e.isCPI);
        e.detectorDistance = reader.Float("detectorDistance", e.detectorDistance, 0.0f);
        e.detectorSize = reader.Vec3("detectorSize", e.detectorSize);
        if (e.detectorSize.x <= 0.0f || e.detectorSize.y <= 0.0f || e.detectorSize.z <= 0.0f) {
            reader.Fault("detectorSize", "a box of three sizes above 0 [x, y, z]");
            // The read above has overwritten the field, so the default has to come from a fresh
            // EncounterData.
            e.detectorSize = EncounterData{}.detectorSize;
        }
        break;
    }
    }
    return data;
}

} // namespace Morvane
