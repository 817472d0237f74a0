#pragma once
#include "data/GradientKey.h"
#include "flow/Level.h"
#include "level/SideMinMax.h"
#include "level/TrackAxis.h"
#include "platform/spline/BezierPath.h"

#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Morvane {

// The records of a level file as a designer wrote it, with every default filled in. Positions
// along the course are fractions of the path's length (0 at its start, 1 at its end); track, slot,
// road and generator numbers count from 1, as designers count them.

// How many slots a placeable template fills in a track information.
struct PlaceableCountData {
    std::string templateName; // placeable template name
    int count = 1;
};

// What a generator places on one track (vertical) or across one slot row (horizontal).
struct TrackInformationData {
    TrackAxis axis = TrackAxis::Vertical;
    int track = 0; // 0 in a randomized generator, which draws its own
    std::vector<PlaceableCountData> placeables;
};

// A placeable the level template already carries in a slot (an encounter of an `old` level, or a
// fixed gem). Generation clears it when its generator has informations.
struct PlacementData {
    int generator = 1;
    int track = 1;
    int slot = 1;
    std::string templateName;
};

// One grid of slots on a road: `tracks` parallel tracks across the road, `trackSpacing` apart,
// track 1 on the rider's left; the slots of each track evenly spaced along the generator's stretch
// of the road (`from`..`to`, fractions of the road).
struct GeneratorData {
    bool randomized = false;
    int tracks = 5;
    std::vector<int> slots; // per track
    float trackSpacing = 2.0f;
    float from = 0.0f;
    float to = 1.0f;
    std::vector<TrackInformationData> informations;

    // The slot count of the shortest track: the last row that crosses every track.
    int MinSlots() const {
        int fewest = 0;
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (i == 0 || slots[i] < fewest) fewest = slots[i];
        return fewest;
    }
};

// One road section between two fractions of the path.
struct RoadData {
    float from = 0.0f;
    float to = 1.0f;
    std::vector<GeneratorData> generators;
    std::vector<PlacementData> placed;
};

// The tap-road finale: `markers` road markers in a straight line ahead of the path's end, the first
// `distance` beyond it, `spacing` apart, showing gem values from `min` to `max`; the run stops at
// `percentage` of the way from the first marker to the last.
struct TapRoadsData {
    int markers = 10;
    float distance = 4.0f;
    float spacing = 4.0f;
    int min = 0;
    int max = 100;
    float percentage = 0.5f;
    GradientKeys gradient;
};

// The level's boss: a monster encounter template, standing `distance` beyond the end of the path
// (beyond the last tap-road marker when there is a finale), facing back along it; or, when `road`
// is set, in that slot of the road's grid, which generation then never touches.
struct BossSpawnData {
    std::string templateName;
    float distance = 10.0f;
    int road = 0; // 0: beyond the end of the path
    int generator = 1;
    int track = 1;
    int slot = 1;
};

// Where the boss landing strip is placed: `distance` behind the boss, pointing away from the rider.
struct LandingStripSpawnerData {
    float distance = 3.0f;
};

// A finish gate `distance` beyond the end of the path (negative: before it), `width` wide in
// `color`, throwing confetti of `confetti`'s colours while the rider celebrates there.
struct FinishLineData {
    float distance = 0.0f;
    float width = 10.0f;
    glm::vec4 color{1.0f};
    GradientKeys confetti;
};

// The level instance: what the level's template builds.
struct LevelInstanceData {
    std::vector<Engine::BezierKnot> path;
    std::vector<RoadData> roads;
    bool hasTapRoads = false;
    TapRoadsData tapRoads;
    BossSpawnData boss;
    LandingStripSpawnerData landingStrip;
    std::optional<FinishLineData> finishLine;
};

// One level file: the level asset and its instance. Its name is the file name without ".json".
struct LevelData {
    std::string name;
    std::string file; // relative to the assets folder
    LevelCategory category = LevelCategory::Land;
    bool randomizable = true;
    bool old = false;
    SideMinMax sides{-4.0f, 4.0f};
    bool useWaterRenderer = false;
    bool isBonusLevel = false;
    std::string bonusCharacter; // unlockable name shown on the bonus offer
    bool offerSpecial = true;
    std::string theme; // level theme name; empty for none
    LevelInstanceData instance;
    // False when the file could not be read as a level at all; its own fault says why, and the
    // rules of the game are not checked on it.
    bool readable = true;
};

} // namespace Morvane
