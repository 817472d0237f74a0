/*
 * Lays the fields of a JSON object over the built-in camera values. The record starts out
 * complete, and each read passes the present value as its fallback, so a file needs to name only
 * what it changes. The nested groups are optional, and one that is absent leaves its part of the
 * record alone.
 */
#include "data/camera/CameraLoader.h"

namespace Morvane {

namespace {
constexpr float kFarthest = 100.0f; // a view's offsets, in scene units from its carrier
constexpr float kNarrowest = 10.0f, kWidest = 120.0f;

// Changes the view in place, because the views have different defaults: "shop" with only a
// "fieldOfView" still stands at (0, 2, 4).
void View(JsonReader& reader, const char* key, CameraViewData& view) {
    std::optional<JsonReader> object = reader.Object(key);
    if (!object) return;
    view.at = object->Vec3("at", view.at, -kFarthest, kFarthest);
    view.look = object->Vec3("look", view.look, -kFarthest, kFarthest);
    view.fieldOfView = object->Float("fieldOfView", view.fieldOfView, kNarrowest, kWidest);
    view.followSteering = object->Float("followSteering", view.followSteering, 0.0f, 1.0f);
    // Compared after both reads, so an "at" that lands on the default look point is caught too,
    // such as [0, 1, 8] for "main".
    if (view.at == view.look) object->Fault("look", "a point other than at (the camera must look somewhere)");
}

void Fight(JsonReader& reader, const char* key, CameraData::FightPlacement& fight) {
    std::optional<JsonReader> object = reader.Object(key);
    if (!object) return;
    fight.placed = object->Bool("placed", fight.placed);
    fight.at = object->Vec3("at", fight.at, -kFarthest, kFarthest);
    fight.lookShare = object->Float("lookShare", fight.lookShare, 0.0f, 1.0f);
}
} // namespace

CameraData CameraLoader::Load(JsonReader& reader) {
    CameraData camera;
    camera.fieldOfView = reader.Float("fieldOfView", camera.fieldOfView, kNarrowest, kWidest);
    // 0 is a valid value here: it keeps the views' own angles.
    camera.referenceAspect = reader.Float("referenceAspect", camera.referenceAspect, 0.0f, 4.0f);
    camera.movementSmooth = reader.Float("movementSmooth", camera.movementSmooth, 0.0f, 10.0f);
    camera.rotationSmooth = reader.Float("rotationSmooth", camera.rotationSmooth, 0.0f, 10.0f);
    camera.fieldOfViewSpeed = reader.Float("fieldOfViewSpeed", camera.fieldOfViewSpeed, 0.0f, 100.0f);
    camera.bigBossMovementSmooth =
        reader.Float("bigBossMovementSmooth", camera.bigBossMovementSmooth, 0.0f, 10.0f);
    // The range starts at 1, unlike the smoothing values above, so a file cannot ask for a circle
    // that stands still.
    camera.circleDegreesPerSecond =
        reader.Float("circleDegreesPerSecond", camera.circleDegreesPerSecond, 1.0f, 720.0f);
    if (std::optional<JsonReader> views = reader.Object("views")) {
        View(*views, "main", camera.main);
        View(*views, "battle", camera.battle);
        View(*views, "endBoss", camera.endBoss);
        View(*views, "start", camera.start);
        View(*views, "tap", camera.tap);
        View(*views, "enemyTap", camera.enemyTap);
        View(*views, "shop", camera.shop);
    }
    // The duel has no look point in the file, so it does not go through View; its "at" is the
    // offset from the duel spot.
    if (std::optional<JsonReader> duel = reader.Object("duel")) {
        camera.duelViewOffset = duel->Vec3("at", camera.duelViewOffset, -kFarthest, kFarthest);
        camera.duelViewFieldOfView =
            duel->Float("fieldOfView", camera.duelViewFieldOfView, kNarrowest, kWidest);
        camera.duelCut = duel->Bool("cut", camera.duelCut);
    }
    if (std::optional<JsonReader> fights = reader.Object("fights")) {
        Fight(*fights, "battle", camera.battleFight);
        Fight(*fights, "tapBattle", camera.tapBattleFight);
    }
    return camera;
}

} // namespace Morvane
