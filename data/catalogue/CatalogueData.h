#pragma once
#include "data/GradientKey.h"
#include "data/camera/CameraData.h"

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace Morvane {

// A fixed level played when the count of beaten levels reaches `beaten`, after the handcrafted run.
struct ExtraLevelData {
    int beaten = 0;
    std::string level;
};

// The boss landing strip every level throws its boss down: `segments` segments of `segmentLength`
// in a row, multipliers x1 .. xN from near to far, tinted along `rainbow`.
struct LandingStripData {
    int segments = 10;
    float segmentLength = 4.0f;
    float width = 8.0f;
    bool showMultiplier = true;
    GradientKeys rainbow;
    float launchHeight = 5.0f;
    float ejectSpeed = 15.0f;
    glm::vec2 forwardForce{100.0f, 200.0f};
    glm::vec2 upForce{50.0f, 150.0f};
};

// The riders outside the collection, by rider file name (empty: none named). The characters
// equipped on a first start are the collection's (unlockables.json).
struct CatalogueRidersData {
    std::string defaultRider; // rides a level whose category has no equipped rider
    std::string special;      // the special ride offered before a level
};

// One chest of the chest room: its gems are drawn in [min, max).
struct ChestRewardData {
    int min = 0;
    int max = 1;
};

// The chest room's nine chests when the catalogue names none.
inline std::vector<ChestRewardData> DefaultChestRewards() {
    return {{10, 21}, {10, 21}, {15, 31}, {15, 31}, {20, 41}, {25, 51}, {30, 61}, {50, 101}, {100, 201}};
}

// The level catalogue: the handcrafted levels in play order (also the pool of random levels), the
// extra levels, the landing strip and the camera that films every level.
struct CatalogueData {
    std::string file; // relative to the assets folder
    std::vector<std::string> levels;
    std::vector<ExtraLevelData> extras;
    LandingStripData landingStrip;
    CatalogueRidersData riders;
    std::vector<ChestRewardData> chestRewards = DefaultChestRewards();
    CameraData camera;
};

} // namespace Morvane
