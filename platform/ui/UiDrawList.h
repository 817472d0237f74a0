#pragma once
#include "platform/ui/UiGeometry.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SceneObject;

// Colour packed as the ImGui back-end takes it: red in the low byte, alpha in the high byte.
std::uint32_t PackColor(const glm::vec4& color);

struct UiVertex {
    glm::vec2 position{0.0f}; // screen pixels, origin bottom-left
    std::uint32_t color = 0;
};

// What the interface canvas draws this frame, in hierarchy order, as plain data a front-end
// replays: coloured triangle meshes (every image and vector sprite), text runs (one per line,
// already broken and placed by the layout), clip rectangles of masks, and model views (a model
// turning in a rectangle, drawn by the window's 3D renderer). Pixels, origin bottom-left. Building
// it again reuses its storage, so a steady frame allocates nothing.
class UiDrawList {
public:
    enum class Kind : std::uint8_t { Mesh, Text, ClipPush, ClipPop, Model };
    struct Command {
        Kind kind = Kind::Mesh;
        std::uint8_t font = 0;              // Text: the canvas font's index
        std::uint32_t first = 0;            // Mesh: first index; Text: first character
        std::uint32_t count = 0;            // Mesh: index count; Text: character count
        UiRect rect;                        // ClipPush, Model: the rectangle; Text: min is the baseline start
        float size = 0.0f;                  // Text: pixel height; Model: the turn in degrees
        std::uint32_t color = 0;            // Text, Model (silhouette colour; 0 draws the model lit)
        const SceneObject* model = nullptr; // Model: the object whose renderers are drawn
        float pitch = 0.0f;                 // Model: the tilt in degrees
        std::uint32_t vertexFirst = 0;      // Mesh: the vertices its indices use
        std::uint32_t vertexCount = 0;
    };
    // Meshes merge up to this many vertices, so a front-end with 16-bit indices can take each whole.
    static constexpr std::uint32_t kMaxMeshVertices = 60000;

    void Clear();
    void Reserve(std::size_t vertices, std::size_t indices, std::size_t commands, std::size_t text);

    // Starts a mesh of `vertices` vertices; write them, then add indices relative to the returned
    // base. Consecutive meshes merge into one command.
    std::uint32_t BeginMesh();
    void AddVertex(const glm::vec2& position, std::uint32_t color) { _vertices.push_back({position, color}); }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        _indices.push_back(a);
        _indices.push_back(b);
        _indices.push_back(c);
    }
    // Room for `count` more vertices or indices, written through the pointer (a mesh of many).
    UiVertex* AppendVertices(std::size_t count) {
        const std::size_t at = _vertices.size();
        _vertices.resize(at + count);
        return _vertices.data() + at;
    }
    std::uint32_t* AppendIndices(std::size_t count) {
        const std::size_t at = _indices.size();
        _indices.resize(at + count);
        return _indices.data() + at;
    }
    void EndMesh();
    // A filled quad (corners counter-clockwise from bottom-left).
    void Quad(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const glm::vec2& d,
              std::uint32_t color);

    void Text(std::uint8_t font, const glm::vec2& at, float pixels, std::uint32_t color,
              std::string_view text);
    void PushClip(const UiRect& rect);
    void PopClip();
    void Model(const SceneObject& object, const UiRect& rect, float yaw, float pitch,
               std::uint32_t silhouette);

    std::span<const Command> Commands() const { return _commands; }
    std::span<const UiVertex> Vertices() const { return _vertices; }
    std::span<const std::uint32_t> Indices() const { return _indices; }
    std::string_view TextOf(const Command& c) const {
        return std::string_view(_text).substr(c.first, c.count);
    }
    std::size_t TriangleCount() const { return _indices.size() / 3; }

private:
    std::vector<Command> _commands;
    std::vector<UiVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::string _text;
    std::uint32_t _meshStart = 0;
    std::uint32_t _meshVertexStart = 0;
};

} // namespace Engine
