#pragma once
#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

namespace Morvane {

// One colour of a designer gradient, at a position 0..1 along it.
struct GradientKey {
    float at = 0.0f;
    glm::vec4 color{1.0f};
};

// Keys in ascending order of `at`; the colour before the first and after the last key is theirs.
using GradientKeys = std::vector<GradientKey>;

// The gradient's colour at `t` (clamped to 0..1), blended linearly between neighbouring keys;
// white for an empty gradient.
glm::vec4 EvaluateGradient(const GradientKeys& keys, float t);

class JsonReader;

// Reads a gradient field: a list whose items are either a colour "#rrggbb" (placed evenly along
// the gradient by its position in the list) or a key { "at": 0..1, "color": "#rrggbb" }; the
// positions must not go down. Absent gives `fallback`.
GradientKeys ReadGradient(JsonReader& reader, std::string_view key, GradientKeys fallback);

} // namespace Morvane
