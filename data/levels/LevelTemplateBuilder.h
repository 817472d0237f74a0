#pragma once
#include "data/levels/LevelData.h"
#include "data/placeables/PlaceableData.h"

#include <memory>

namespace Engine {
class SceneObject;
class Template;
} // namespace Engine

namespace Morvane {

// Makes the object template of a level instance from its level file. The tree it builds:
//   <level>                 LevelPrefab
//     Path                  PathSpline through the file's points
//     Maps
//       Road 1              Road, with "Start" and "End" points on the path
//         Generator 1       RoadGeneration with the file's track informations
//           Track 1         Track (track 1 on the rider's left)
//             Slot 1        Slot, on the path, facing along it; fixed placements below it
//     TapRoads              the finale (gem range, stop point, gradient): "TapRoad 1" .. in a row
//                           ahead of the path's end, each a TapRoad with a tinted "Pad" and a
//                           "Gems" world label
//     Boss                  LevelBossSpawn with the boss encounter (or below its slot)
//     LandingStripSpawner   places the catalogue's landing strip behind the boss, facing away
// Positions are relative to the level root, which the builder places at the origin.
class LevelTemplateBuilder {
public:
    // The template keeps its own share of the level data and of the placeable templates it names.
    static std::shared_ptr<const Engine::Template> Make(std::shared_ptr<const LevelData> level,
                                                        const PlaceableTemplateIndex& placeables);
    static void Build(Engine::SceneObject& root, const LevelData& level,
                      const PlaceableTemplateIndex& placeables);
};

} // namespace Morvane
