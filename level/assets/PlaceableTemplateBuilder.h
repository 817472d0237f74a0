#pragma once
#include "level/assets/PlaceableData.h"

#include <memory>

namespace Engine {
class SceneObject;
}

namespace Morvane {

class PlaceableTemplate;

// Makes the object template of a placeable from its file: a root with the Placeable (a monster for
// an encounter), a "Visuals" child scaled as the file says and, for an encounter, the
// MonsterEncounter and a "Detector" point `detectorDistance` ahead of the monster, towards the
// coming rider. The pickable, obstacle and monster behaviours join the same tree as they are built.
class PlaceableTemplateBuilder {
public:
    static std::shared_ptr<const PlaceableTemplate> Make(const PlaceableData& data);
    static void Build(Engine::SceneObject& root, const PlaceableData& data);
};

} // namespace Morvane
