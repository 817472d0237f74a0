#pragma once
#include "platform/core/Component.h"

#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Texture;

// Shader property names ("_BaseColor", "_EmissionColor") as small ids, the same for the whole
// run. Look a name up once and keep its id: ToId allocates only the first time it sees a name.
class ShaderProperty {
public:
    static int ToId(std::string_view name);
    // "" for an id never handed out.
    static std::string_view Name(int id);
};

// Named float and colour (RGBA) values by shader property id. Setting a property again updates
// it in place (no allocation); setting it with the other kind replaces it.
class MaterialPropertyBlock {
public:
    void SetFloat(int id, float value) { Put(id, Kind::Float, glm::vec4(value, 0.0f, 0.0f, 0.0f)); }
    void SetFloat(std::string_view name, float value) { SetFloat(ShaderProperty::ToId(name), value); }
    void SetColor(int id, const glm::vec4& color) { Put(id, Kind::Color, color); }
    void SetColor(std::string_view name, const glm::vec4& color) {
        SetColor(ShaderProperty::ToId(name), color);
    }

    // Textures ("_BaseMap") are kept apart from the values: a block may hold a colour and a
    // texture under different names, and a texture set again replaces the earlier one.
    void SetTexture(int id, std::shared_ptr<const Texture> texture);
    void SetTexture(std::string_view name, std::shared_ptr<const Texture> texture) {
        SetTexture(ShaderProperty::ToId(name), std::move(texture));
    }
    bool HasTexture(int id) const { return GetTexture(id) != nullptr; }
    // Null when the block has none under `id`.
    const Texture* GetTexture(int id) const;

    bool HasFloat(int id) const { return Get(id, Kind::Float) != nullptr; }
    bool HasColor(int id) const { return Get(id, Kind::Color) != nullptr; }
    float GetFloat(int id, float fallback = 0.0f) const;
    glm::vec4 GetColor(int id, const glm::vec4& fallback = glm::vec4(1.0f)) const;
    float GetFloat(std::string_view name, float fallback = 0.0f) const {
        return GetFloat(ShaderProperty::ToId(name), fallback);
    }
    glm::vec4 GetColor(std::string_view name, const glm::vec4& fallback = glm::vec4(1.0f)) const {
        return GetColor(ShaderProperty::ToId(name), fallback);
    }

    void Remove(int id);
    void Clear() {
        _entries.clear();
        _textures.clear();
    }
    bool IsEmpty() const { return _entries.empty() && _textures.empty(); }
    // Room for this many values, so that setting them, or copying a block of as many in, later
    // takes nothing from the heap (a flash that sets a colour every frame).
    void Reserve(std::size_t values) { _entries.reserve(values); }
    std::size_t Count() const { return _entries.size() + _textures.size(); }

private:
    enum class Kind { Float, Color };
    struct Entry {
        int id;
        Kind kind;
        glm::vec4 value;
    };
    void Put(int id, Kind kind, const glm::vec4& value);
    const std::shared_ptr<const Texture>* GetTexturePtr(int id) const;
    const glm::vec4* Get(int id, Kind kind) const;

    struct TextureEntry {
        int id;
        std::shared_ptr<const Texture> texture;
    };

    std::vector<Entry> _entries;
    std::vector<TextureEntry> _textures;
};

// A material asset: its name and property values. Renderers share one through a shared_ptr;
// changing it changes every renderer that uses it, which is what per-renderer overrides avoid.
class Material {
public:
    explicit Material(std::string name = {}) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    MaterialPropertyBlock& Properties() { return _properties; }
    const MaterialPropertyBlock& Properties() const { return _properties; }

private:
    std::string _name;
    MaterialPropertyBlock _properties;
};

// Draws its object with a shared material and an optional per-renderer override block. The
// drawing code reads the effective values: a property in the override wins over the material's,
// and a property neither has reads as the fallback given.
class Renderer : public Component {
public:
    Renderer() = default;
    explicit Renderer(std::shared_ptr<Material> material) : _material(std::move(material)) {}

    Material* SharedMaterial() const { return _material.get(); }
    void SetSharedMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

    // Copies the block's values in as this renderer's override (an empty block clears it); later
    // changes to the caller's block do not reach the renderer until it is assigned again.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { _override = block; }
    // Copies the current override into `out`.
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _override; }
    bool HasPropertyBlock() const { return !_override.IsEmpty(); }
    void ClearPropertyBlock() { _override.Clear(); }
    // Room in the override for this many values (see MaterialPropertyBlock::Reserve).
    void ReservePropertyBlock(std::size_t values) { _override.Reserve(values); }

    glm::vec4 GetColor(int id, const glm::vec4& fallback = glm::vec4(1.0f)) const;
    float GetFloat(int id, float fallback = 0.0f) const;
    glm::vec4 GetColor(std::string_view name, const glm::vec4& fallback = glm::vec4(1.0f)) const {
        return GetColor(ShaderProperty::ToId(name), fallback);
    }
    float GetFloat(std::string_view name, float fallback = 0.0f) const {
        return GetFloat(ShaderProperty::ToId(name), fallback);
    }
    // The override's texture under `id`, else the material's; null when neither has one.
    const Texture* GetTexture(int id) const;

private:
    std::shared_ptr<Material> _material;
    MaterialPropertyBlock _override;
};

} // namespace Engine
