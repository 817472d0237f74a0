#pragma once
#include "flow/Level.h"

#include <glm/vec4.hpp>
#include <map>
#include <optional>
#include <string>

namespace Morvane {

// One rider file (riders/<name>.json): a roster entry the player rides, on the levels of its
// category; its name is the file name without ".json".
struct RiderData {
    std::string name;
    std::string file; // relative to the assets folder
    LevelCategory category = LevelCategory::Land;
    std::string title;                   // the display name; the file name when not given
    std::string model;                   // the mount's model, as for placeables
    glm::vec4 color{1.0f};               // the model's body colour
    std::optional<glm::vec4> accent;     // its accent colour; derived from `color` when not given
    float scale = 1.0f;                  // uniform scale of the visual
    int health = 100;                    // full hit points
    std::string weapon;                  // weapons/<name>.json
    float forwardSpeed = 10.0f;          // units per second along the path
    std::optional<float> sideSpeedTouch; // steering gains; the mover's own when not given
    std::optional<float> sideSpeedMouse;
    float magnetRadius = 3.0f; // reach of the magnet that pulls pickables in
    bool ridingMonster = true; // sits on a mount (idle pose, height of duel hit effects)
    bool readable = true;
};

using RiderIndex = std::map<std::string, RiderData, std::less<>>;

} // namespace Morvane
