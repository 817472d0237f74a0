#pragma once
#include "data/AssetFault.h"

namespace Morvane {

class AssetLibrary;
struct LevelData;

// The configuration rules of the game that a loaded library must keep, checked without playing.
// Each broken rule is a fault naming the file and field it comes from:
//  - a level has at least one road (its type is read from the last road);
//  - a randomized generator holds at most five track informations, and has the five tracks (or,
//    across rows, the five slots on every track) its draws from 1 to 5 may pick;
//  - a track number lies within its generator's tracks, a row number within the slots of every
//    track; fixed placements and a boss in a slot name a road, generator, track and slot that exist;
//  - a level with a tap-road finale has no encounter on its last road;
//  - a monster whose outcome is "tap" stands on a level with a tap-road finale; a level with a
//    detonator has explosives, and one with explosives a detonator;
//  - the catalogue's random draw after the handcrafted levels can always end (and the other
//    faults the level manager rejects a catalogue for);
//  - an unlockable is ridden as a rider of its own category, and every unlockable a monster or a
//    bonus level names is in the collection.
class AssetValidator {
public:
    static void Validate(const AssetLibrary& library, AssetFaults& faults);
    static void ValidateLevel(const LevelData& level, AssetFaults& faults);
    static void ValidateCatalogue(const AssetLibrary& library, AssetFaults& faults);
    static void ValidateCollection(const AssetLibrary& library, AssetFaults& faults);
};

} // namespace Morvane
