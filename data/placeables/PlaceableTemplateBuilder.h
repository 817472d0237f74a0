#pragma once
#include "data/placeables/PlaceableData.h"
#include "data/weapons/WeaponTemplateBuilder.h"

#include <map>
#include <memory>
#include <string>

namespace Engine {
class SceneObject;
class Template;
} // namespace Engine

namespace Morvane {

class ModelLook;
class PlaceableTemplate;
class Unlockable;
struct ModelData;

// The run-time assets an encounter's monster is made with.
struct MonsterParts {
    std::shared_ptr<const WeaponAsset> weapon;       // none: the monster never shoots
    std::shared_ptr<Unlockable> unlockable;          // the collection's entry it stands for, or none
    std::shared_ptr<const Engine::Template> rider;   // the rideable roster entry (outcome "ride")
    std::shared_ptr<const Engine::Template> capture; // the capture projectile (outcome "capture")
};

// Makes the object template of a placeable from its file: a root with the Placeable (a monster for
// an encounter) and a "Visuals" child scaled and tinted as the file says. A pickable (gem, key,
// health, special bullets) gets its pickup, a trigger sphere and the response that hides it once
// taken; an obstacle its DefaultObstacle and a trigger box (and, destroyable, what a blast takes
// away whole); an explosive its Detonatable, Explodable and "Explosion" effect; a detonator its pad
// with a DetonatorTrigger. An encounter gets its MonsterEncounter (delays, camera state,
// presentation mode), the victory logic of its outcome (ride on past a destroyed monster; jump onto
// a ridden one, which becomes `parts.rider`; capture one of its kind with `parts.capture`; run the
// tap road; celebrate the level won), a "Detector" child `detectorDistance` ahead of it, towards
// the coming rider, with a trigger box of `detectorSize`, and below "Visuals" the "Monster":
// DefaultMonster with its animator, hit points, hits, death, body collider and the file's weapon
// firing its bullet, with the fight's looks the file asks for ("NewSparkles", the start-delay flash
// of every part, the hit pop of its "Body"). The look is the file's model in its colours: the parts
// below "Visuals" (a pickable, an obstacle) or below the monster's "Body" child. The monster carries
// the unlockable responder of `parts.unlockable` (its encounter reads from it whether the monster is
// collected yet).
class PlaceableTemplateBuilder {
public:
    // `model` is the model the file names; none draws the built-in solid of that name, else the
    // kind's usual solid.
    static std::shared_ptr<const PlaceableTemplate> Make(const PlaceableData& data, MonsterParts parts = {},
                                                         const ModelData* model = nullptr);
    static std::shared_ptr<const ModelLook> Look(const PlaceableData& data, const ModelData* model);
    static void Build(Engine::SceneObject& root, const PlaceableData& data, const MonsterParts& parts,
                      const ModelLook& look);
};

} // namespace Morvane
