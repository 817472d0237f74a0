#pragma once
#include "platform/ui/VectorSprite.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <vector>

namespace Morvane {

// A sprite file (sprites/<name>.json): vector shapes in a design box, or a model of the game.
struct SpriteData {
    std::string name;
    std::string file;
    glm::vec2 size{100.0f};
    glm::vec4 border{0.0f};
    std::vector<Engine::SpriteShape> shapes;
    std::string model; // a model icon: the model's name
    float yaw = 30.0f;
    float pitch = 15.0f;
    bool readable = true;
};

using SpriteIndex = std::map<std::string, SpriteData, std::less<>>;

} // namespace Morvane
