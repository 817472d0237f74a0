#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <vector>

namespace Morvane {

// An animation as designers describe it (animations/<name>.json): a duration, a start and an end
// value, and a curve of [time, factor] keys between them (straight lines between keys).
struct AnimationData {
    std::string name;
    std::string file;
    float duration = 0.3f;
    glm::vec4 from{1.0f};
    glm::vec4 to{1.0f};
    std::vector<glm::vec2> curve; // empty: the straight line
    bool readable = true;
};
using AnimationIndex = std::map<std::string, AnimationData, std::less<>>;

} // namespace Morvane
