#pragma once
#include <glm/vec4.hpp>
#include <map>
#include <string>

namespace Morvane {

// One theme file (themes/<name>.json): the colours a level is dressed in.
struct ThemeData {
    std::string name;
    std::string file; // relative to the assets folder
    glm::vec4 sky{0.55f, 0.8f, 1.0f, 1.0f};
    glm::vec4 ground{0.45f, 0.7f, 0.35f, 1.0f};
    glm::vec4 fog{0.8f, 0.9f, 1.0f, 1.0f};
    bool readable = true;
};

using ThemeIndex = std::map<std::string, ThemeData, std::less<>>;

} // namespace Morvane
