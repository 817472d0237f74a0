#pragma once
#include <glm/vec4.hpp>
#include <memory>
#include <string>

namespace Engine {
class Template;
}

namespace Morvane {

// The look of a level: the ground texture painted onto every environment mesh and the background
// scenery placed around the path. This engine draws flat colours, so the ground texture is the
// colour it puts on those meshes.
struct LevelTheme {
    std::string Name;
    // The ground texture, as the colour set under "_BaseMap" on every "Environment" renderer.
    glm::vec4 Texture{1.0f};
    // The background scenery; none places nothing.
    std::shared_ptr<const Engine::Template> Background{};
};

} // namespace Morvane
