/*
 * Records drawing as a flat list of commands that point by offset and count into shared vertex,
 * index and character arrays. A mesh is built between BeginMesh, which notes where the arrays
 * stand, and EndMesh, which turns what was added since into a new command or widens the last one.
 * Those notes are single fields, so meshes cannot nest. Text, clips and models append their
 * command at once, which also ends the run of meshes that can merge and so keeps the paint order.
 */
#include "platform/ui/UiDrawList.h"

#include <algorithm>

namespace Engine {

std::uint32_t PackColor(const glm::vec4& color) {
    const auto channel = [](float v) {
        // Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
        return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return channel(color.r) | channel(color.g) << 8 | channel(color.b) << 16 | channel(color.a) << 24;
}

void UiDrawList::Clear() {
    _commands.clear();
    _vertices.clear();
    _indices.clear();
    _text.clear();
}

void UiDrawList::Reserve(std::size_t vertices, std::size_t indices, std::size_t commands, std::size_t text) {
    _vertices.reserve(vertices);
    _indices.reserve(indices);
    _commands.reserve(commands);
    _text.reserve(text);
}

std::uint32_t UiDrawList::BeginMesh() {
    _meshStart = static_cast<std::uint32_t>(_indices.size());
    _meshVertexStart = static_cast<std::uint32_t>(_vertices.size());
    return _meshVertexStart;
}

void UiDrawList::EndMesh() {
    const auto end = static_cast<std::uint32_t>(_indices.size());
    const auto vertexEnd = static_cast<std::uint32_t>(_vertices.size());
    if (end == _meshStart) {
        _vertices.resize(_meshVertexStart); // nothing drawn: its vertices go too
        return;
    }
    // Merging needs the last command's index and vertex ranges to end exactly where this mesh
    // starts, and the joined range to fit the limit: 59,998 vertices plus a quad's 4 start a new
    // command. One mesh above the limit is still stored whole.
    if (!_commands.empty() && _commands.back().kind == Kind::Mesh &&
        _commands.back().first + _commands.back().count == _meshStart &&
        _commands.back().vertexFirst + _commands.back().vertexCount == _meshVertexStart &&
        vertexEnd - _commands.back().vertexFirst <= kMaxMeshVertices) {
        _commands.back().count += end - _meshStart;
        _commands.back().vertexCount = vertexEnd - _commands.back().vertexFirst;
        return;
    }
    Command c;
    c.kind = Kind::Mesh;
    c.first = _meshStart;
    c.count = end - _meshStart;
    c.vertexFirst = _meshVertexStart;
    c.vertexCount = vertexEnd - _meshVertexStart;
    _commands.push_back(c);
}

void UiDrawList::Quad(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const glm::vec2& d,
                      std::uint32_t color) {
    // A fully transparent quad adds no command, so its neighbours can still merge.
    if ((color >> 24) == 0) return;
    const std::uint32_t base = BeginMesh();
    AddVertex(a, color);
    AddVertex(b, color);
    AddVertex(c, color);
    AddVertex(d, color);
    // Indices count from the start of the whole vertex array, not from the command's vertexFirst.
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base, base + 2, base + 3);
    EndMesh();
}

void UiDrawList::Text(std::uint8_t font, const glm::vec2& at, float pixels, std::uint32_t color,
                      std::string_view text) {
    if (text.empty() || (color >> 24) == 0) return;
    Command c;
    c.kind = Kind::Text;
    c.font = font;
    // Taken before the append below, while the size is still this run's first character.
    c.first = static_cast<std::uint32_t>(_text.size());
    c.count = static_cast<std::uint32_t>(text.size());
    c.rect = {at, at};
    c.size = pixels;
    c.color = color;
    _text.append(text);
    _commands.push_back(c);
}

void UiDrawList::PushClip(const UiRect& rect) {
    Command c;
    c.kind = Kind::ClipPush;
    c.rect = rect;
    _commands.push_back(c);
}

void UiDrawList::PopClip() {
    Command c;
    c.kind = Kind::ClipPop;
    _commands.push_back(c);
}

void UiDrawList::Model(const SceneObject& object, const UiRect& rect, float yaw, float pitch,
                       std::uint32_t silhouette) {
    Command c;
    c.kind = Kind::Model;
    c.rect = rect;
    c.size = yaw;
    c.pitch = pitch;
    c.color = silhouette;
    // Only the address is kept, so the object must outlive the use of this list.
    c.model = &object;
    _commands.push_back(c);
}

} // namespace Engine
