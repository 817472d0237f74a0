#pragma once
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Template;
class Texture;
} // namespace Engine

namespace Morvane {

// The look of a level: the ground texture painted onto every environment mesh, the background
// scenery placed around the path, and the sky and distance fog the world is seen against.
struct LevelTheme {
    std::string Name;
    // The ground texture, set under "_BaseMap" on every "Environment" renderer; none shows those
    // meshes in their own colour alone.
    std::shared_ptr<const Engine::Texture> Texture{};
    // The background scenery; none places nothing.
    std::shared_ptr<const Engine::Template> Background{};

    // The sky's gradient from the horizon up, and the fog that fades far objects into the horizon.
    glm::vec4 Sky{0.36f, 0.62f, 0.92f, 1.0f};
    glm::vec4 Horizon{0.78f, 0.89f, 0.98f, 1.0f};
    glm::vec4 Fog{0.78f, 0.89f, 0.98f, 1.0f};
    // World distances from the camera where the fog begins and where it hides everything.
    float FogStart = 60.0f;
    float FogEnd = 220.0f;
    // The course's road colour; none keeps the window's own.
    std::optional<glm::vec4> Road{};
};

} // namespace Morvane
