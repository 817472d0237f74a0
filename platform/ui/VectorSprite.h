#pragma once
#include "platform/ui/UiGeometry.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// One shape of a vector sprite, in the sprite's design units (origin bottom-left, y up).
struct SpriteShape {
    enum class Kind : std::uint8_t { RoundedRect, Circle, Ring, Polygon, Star, Path };
    Kind kind = Kind::RoundedRect;
    UiRect rect;                 // RoundedRect
    float radius = 0.0f;         // RoundedRect corners; Circle, Ring: outer radius; Star: outer
    float inner = 0.0f;          // Ring: inner radius; Star: inner radius
    glm::vec2 center{0.0f};      // Circle, Ring, Star
    int points = 5;              // Star
    float rotation = 0.0f;       // Star: degrees, 0 puts a point straight up
    std::vector<glm::vec2> path; // Polygon: corners; Path: start, then (c1, c2, to) per cubic curve

    glm::vec4 fill{1.0f};
    std::optional<glm::vec4> gradientTo; // linear gradient from `fill` to this colour
    float gradientAngle = 90.0f;         // degrees: 90 runs from the bottom (fill) to the top
    glm::vec4 outline{0.0f};
    float outlineWidth = 0.0f;
    glm::vec4 shadow{0.0f};
    glm::vec2 shadowOffset{0.0f};
};

// A triangle mesh in design units with a colour per vertex; what a sprite's shapes tessellate to.
struct SpriteMesh {
    struct Vertex {
        glm::vec2 position;
        glm::vec4 color;
        // A soft edge: drawn, the vertex moves this far out per screen pixel, so the edge is one
        // pixel wide at every size.
        glm::vec2 extrude{0.0f};
    };
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<std::uint32_t> packed; // each vertex's colour packed, for drawing untinted
    // Fills `packed` from the vertices' colours.
    void Pack();
};

// A picture made of vector shapes (rounded rectangles, circles, rings, polygons, stars and cubic
// curves, each with a fill or a linear gradient, an outline and a drop shadow), drawn sharp at any
// size: the shapes are tessellated once, finely, with a soft one-unit edge, and the mesh is only
// moved and scaled when drawn. `border` (left, bottom, right, top, design units) marks the
// nine-slice frame: drawn sliced, those bands keep their size and only the middle stretches.
// A sprite may instead name a model of the game (`model`), drawn as a picture of that model.
struct VectorSprite {
    std::string name;
    glm::vec2 size{100.0f};
    glm::vec4 border{0.0f};
    std::vector<SpriteShape> shapes;
    std::string model; // a model icon: the model's name
    float modelYaw = 30.0f;
    float modelPitch = 15.0f;

    // The shapes as one mesh (shadows first, then each fill and its outline), made on first use.
    const SpriteMesh& Mesh() const;
    void Invalidate() { _mesh.reset(); }

private:
    mutable std::optional<SpriteMesh> _mesh;
};

// Tessellation helpers, shared with tests.
namespace SpriteGeometry {
// The outline of a shape as a closed polygon, counter-clockwise.
std::vector<glm::vec2> Outline(const SpriteShape& shape);
// Appends a filled polygon (any simple polygon; concave ones are cut into ears) with a soft edge
// `feather` wide fading to transparent outside it.
void Fill(SpriteMesh& mesh, const std::vector<glm::vec2>& polygon, const SpriteShape& shape,
          const glm::vec4& color, bool gradient, float feather);
// Appends a stroke `width` wide centred on a closed polygon.
void Stroke(SpriteMesh& mesh, const std::vector<glm::vec2>& polygon, const glm::vec4& color, float width);
float SignedArea(const std::vector<glm::vec2>& polygon);
} // namespace SpriteGeometry

} // namespace Engine
