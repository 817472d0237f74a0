#pragma once
#include "platform/render/Texture.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Morvane {

// The ground of a theme: a generated texture of two colours in a pattern, repeating every
// `tiling` world units over the background's ground plane and every environment mesh.
struct GroundData {
    glm::vec4 color{0.45f, 0.7f, 0.35f, 1.0f};
    glm::vec4 accent{0.38f, 0.62f, 0.3f, 1.0f};
    Engine::TexturePattern pattern = Engine::TexturePattern::Noise;
    float tiling = 12.0f;
    int cells = 8; // checker squares, stripes or noise cells across one repeat
};

// The kinds of background prop a theme scatters, each built from a few primitives.
enum class SceneryKind : std::uint8_t {
    Tree,
    Pine,
    Bush,
    Rock,
    Flower,
    Coral,
    Seaweed,
    Cloud,
    Pillar,
    Island
};

// One kind of prop and how many of it a background holds; colours and a size range of its own,
// else the kind's defaults.
struct SceneryData {
    SceneryKind kind = SceneryKind::Tree;
    int count = 0;
    std::optional<glm::vec4> color;
    std::optional<glm::vec4> accent;
    glm::vec2 size{0.8f, 1.25f}; // a uniform scale drawn for each prop, low to high
};

// One theme file (themes/<name>.json): the sky, fog, ground and scenery a level is dressed in.
struct ThemeData {
    std::string name;
    std::string file; // relative to the assets folder
    glm::vec4 sky{0.36f, 0.62f, 0.92f, 1.0f};
    glm::vec4 horizon{0.78f, 0.89f, 0.98f, 1.0f};
    glm::vec4 fog{0.78f, 0.89f, 0.98f, 1.0f};
    float fogStart = 60.0f;
    float fogEnd = 220.0f;         // 0: no fog
    std::optional<glm::vec4> road; // the course's road; the window's grey when not given
    GroundData ground;
    std::vector<SceneryData> scenery;
    // Where the props fall: the same seed gives the same scenery on every run.
    std::uint32_t seed = 1;
    bool readable = true;
};

using ThemeIndex = std::map<std::string, ThemeData, std::less<>>;

} // namespace Morvane
