/*
 * Keeps a process-wide list of property names whose indexes serve as ids, and resolves values
 * stored under those ids. A block searches small flat lists, one for floats and colours and one
 * for textures, with at most one entry per id in each. A renderer asks its own override block
 * first, then the shared material, and for values ends at the caller's fallback.
 */
#include "platform/render/MaterialOverrides.h"

#include <algorithm>

namespace Engine {

namespace {
// A handful of names per game; a flat list beats a hash map and looks up without allocating.
std::vector<std::string>& Names() {
    static std::vector<std::string> names;
    return names;
}
} // namespace

int ShaderProperty::ToId(std::string_view name) {
    std::vector<std::string>& names = Names();
    // The id is the name's index, so the first name gets 0 and the next 1. Names must never be
    // removed or reordered, or ids already held would point at other names.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

std::string_view ShaderProperty::Name(int id) {
    const std::vector<std::string>& names = Names();
    return id >= 0 && static_cast<std::size_t>(id) < names.size() ? std::string_view(names[id])
                                                                  : std::string_view();
}

// --- MaterialPropertyBlock

void MaterialPropertyBlock::Put(int id, Kind kind, const glm::vec4& value) {
    for (Entry& e : _entries)
        if (e.id == id) {
            e.kind = kind;
            e.value = value;
            return;
        }
    _entries.push_back(Entry{id, kind, value});
}

const glm::vec4* MaterialPropertyBlock::Get(int id, Kind kind) const {
    // Ids are unique here, so the first match settles it: asking for a float where a colour is
    // stored gives null, and the caller's fallback applies.
    for (const Entry& e : _entries)
        if (e.id == id) return e.kind == kind ? &e.value : nullptr;
    return nullptr;
}

float MaterialPropertyBlock::GetFloat(int id, float fallback) const {
    const glm::vec4* v = Get(id, Kind::Float);
    return v ? v->x : fallback;
}

glm::vec4 MaterialPropertyBlock::GetColor(int id, const glm::vec4& fallback) const {
    const glm::vec4* v = Get(id, Kind::Color);
    return v ? *v : fallback;
}

void MaterialPropertyBlock::Remove(int id) {
    std::erase_if(_entries, [id](const Entry& e) { return e.id == id; });
    // One id can sit in both lists, so both are purged.
    std::erase_if(_textures, [id](const TextureEntry& e) { return e.id == id; });
}

void MaterialPropertyBlock::SetTexture(int id, std::shared_ptr<const Texture> texture) {
    for (TextureEntry& e : _textures)
        if (e.id == id) {
            // A null texture still occupies an entry: Count includes it, yet HasTexture reports
            // false.
            e.texture = std::move(texture);
            return;
        }
    _textures.push_back(TextureEntry{id, std::move(texture)});
}

const std::shared_ptr<const Texture>* MaterialPropertyBlock::GetTexturePtr(int id) const {
    for (const TextureEntry& e : _textures)
        if (e.id == id) return &e.texture;
    return nullptr;
}

const Texture* MaterialPropertyBlock::GetTexture(int id) const {
    const std::shared_ptr<const Texture>* found = GetTexturePtr(id);
    return found ? found->get() : nullptr;
}

// --- Renderer

glm::vec4 Renderer::GetColor(int id, const glm::vec4& fallback) const {
    // Tests presence by kind, so a float override under this id does not hide the material's
    // colour.
    if (_override.HasColor(id)) return _override.GetColor(id);
    return _material ? _material->Properties().GetColor(id, fallback) : fallback;
}

const Texture* Renderer::GetTexture(int id) const {
    // A null texture in the override falls through to the material's.
    if (const Texture* texture = _override.GetTexture(id)) return texture;
    return _material ? _material->Properties().GetTexture(id) : nullptr;
}

float Renderer::GetFloat(int id, float fallback) const {
    // Presence decides, not the value: an override of 0 still wins.
    if (_override.HasFloat(id)) return _override.GetFloat(id);
    return _material ? _material->Properties().GetFloat(id, fallback) : fallback;
}

} // namespace Engine
