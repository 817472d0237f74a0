#pragma once
#include <atomic>
#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <mutex>
#include <vector>

namespace Engine {

// How a generated texture is patterned from its two colours.
enum class TexturePattern : std::uint8_t {
    Solid,   // the first colour only
    Checker, // squares of `cells` per side, alternating
    Stripes, // bands across the texture's height
    Noise,   // soft value noise between the two colours
    Speckle, // the first colour flecked with small spots of the second
};

// What a generated texture is made from; the same description gives the same pixels.
struct TextureDesc {
    TexturePattern pattern = TexturePattern::Solid;
    glm::vec4 first{1.0f};
    glm::vec4 second{0.0f, 0.0f, 0.0f, 1.0f};
    int size = 64; // pixels per side, kept within 1..1024
    int cells = 8; // checker squares, stripes, noise lattice cells per side
    std::uint32_t seed = 1;
    float worldSize = 8.0f; // world units one repeat of the texture covers when mapped on a mesh
};

// A small RGBA8 image made in code (this game ships no image files), drawn on meshes by the
// "_BaseMap" material property and mapped in world space, so it tiles over any size of ground.
// Immutable once made; renderers share it through a shared_ptr, and the window uploads it once,
// keyed by its serial number. Its size and serial number are set when it is made, its pixels (and
// their average) when they are first asked for, so a run that never draws (headless) never makes
// them.
class Texture {
public:
    static std::shared_ptr<const Texture> Make(const TextureDesc& desc);

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Row-major from the top row, four bytes a pixel; made now if they were not yet.
    const std::vector<std::uint8_t>& Pixels() const {
        Paint();
        return _pixels;
    }
    float WorldSize() const { return _worldSize; }
    // Unique for the run: a new texture never reuses an earlier one's number.
    std::uint64_t Serial() const { return _serial; }
    // The average colour, for drawing without the texture.
    glm::vec4 Average() const {
        Paint();
        return _average;
    }
    // True once the pixels exist.
    bool Painted() const { return _painted; }

private:
    Texture() = default;
    // Makes the pixels from the description, once, whichever thread asks first.
    void Paint() const;

    int _width = 0;
    int _height = 0;
    float _worldSize = 8.0f;
    TextureDesc _desc;
    std::uint64_t _serial = 0;
    mutable std::vector<std::uint8_t> _pixels;
    mutable glm::vec4 _average{1.0f};
    mutable std::once_flag _once;
    mutable std::atomic<bool> _painted{false};
};

} // namespace Engine
