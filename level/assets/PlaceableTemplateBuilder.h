#pragma once
#include "level/assets/PlaceableData.h"

#include <memory>

namespace Engine {
class SceneObject;
}

namespace Morvane {

class PlaceableTemplate;

// Makes the object template of a placeable from its file: a root with the Placeable (a monster for
// an encounter) and a "Visuals" child scaled as the file says. A gem or key gets its pickup and a
// trigger sphere, an obstacle its DefaultObstacle and a trigger box. An encounter gets its
// MonsterEncounter (delays, camera state, presentation mode), the victory logic of its outcome
// (ride on past a destroyed monster; take over a ridden or captured one) and a "Detector" child
// `detectorDistance` ahead of it, towards the coming rider, with a trigger box of `detectorSize`.
// Still to join as they are built: the monster itself with its health and weapon, the unlockable
// responder, the take-over's rideable template, the effects and sounds.
class PlaceableTemplateBuilder {
public:
    static std::shared_ptr<const PlaceableTemplate> Make(const PlaceableData& data);
    static void Build(Engine::SceneObject& root, const PlaceableData& data);
};

} // namespace Morvane
