/*
 * Makes square four-channel textures by blending two colours per texel. Make only settles the
 * sizes and the serial and copies the description; the pixels and their average wait for Paint,
 * which asks Share for each texel's blend weight and stores the result as bytes. The weight
 * depends solely on the texel's place, the description and the size, so equal descriptions give
 * equal pixels.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <glm/common.hpp>

namespace Engine {

namespace {
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

float Unit(std::uint32_t h) {
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Value noise on a lattice of `cells` per side that wraps, so the texture tiles without seams.
float Noise(float u, float v, int cells, std::uint32_t seed) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int i, int j) {
        const auto wrap = [cells](int k) {
            // The remainder of a negative number is negative in C++, hence the second step: with 4
            // cells, -1 becomes 3 and 4 becomes 0.
            return static_cast<std::uint32_t>(((k % cells) + cells) % cells);
        };
        return Unit(Hash(wrap(i), wrap(j), seed));
    };
    const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
    const float top = glm::mix(at(x0, y0), at(x0 + 1, y0), sx);
    const float bottom = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
    return glm::mix(top, bottom, sy);
}

float Share(const TextureDesc& desc, int px, int py, int size) {
    const int cells = std::max(1, desc.cells);
    const float u = (static_cast<float>(px) + 0.5f) / static_cast<float>(size);
    const float v = (static_cast<float>(py) + 0.5f) / static_cast<float>(size);
    switch (desc.pattern) {
    case TexturePattern::Solid:
        return 0.0f;
    case TexturePattern::Checker:
        // Multiplying before dividing keeps the cell index whole: at size 64 with 4 cells, px 20
        // gives 80 / 64 = 1.
        return ((px * cells / size) + (py * cells / size)) % 2 == 0 ? 0.0f : 1.0f;
    case TexturePattern::Stripes:
        return (py * cells / size) % 2 == 0 ? 0.0f : 1.0f;
    case TexturePattern::Noise:
        // The weights add up to 1, so the sum stays within 0..1; the finer layer has a whole
        // multiple of the cells and so still wraps.
        return 0.65f * Noise(u, v, cells, desc.seed) + 0.35f * Noise(u, v, cells * 4, desc.seed + 7u);
    case TexturePattern::Speckle:
        // Hashed per texel, not per cell: about 7 in 100 take the full second colour, the rest at
        // most 0.15 of it.
        return Unit(Hash(static_cast<std::uint32_t>(px), static_cast<std::uint32_t>(py), desc.seed)) > 0.93f
                   ? 1.0f
                   : 0.15f * Noise(u, v, cells, desc.seed);
    }
    return 0.0f;
}

std::uint8_t Byte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
} // namespace

std::shared_ptr<const Texture> Texture::Make(const TextureDesc& desc) {
    static std::atomic<std::uint64_t> serials{0};
    auto texture = std::shared_ptr<Texture>(new Texture());
    const int size = std::clamp(desc.size, 1, 1024);
    texture->_width = size;
    texture->_height = size;
    texture->_worldSize = desc.worldSize > 0.0f ? desc.worldSize : 8.0f;
    texture->_serial = ++serials;
    // The copy keeps the size as it was asked for, so painting must go by the clamped _width.
    texture->_desc = desc;
    return texture;
}

void Texture::Paint() const {
    // Pairs with the release store below: a thread that reads true here also sees the finished
    // pixels and average. Threads that arrive during painting wait in call_once.
    if (_painted.load(std::memory_order_acquire)) return;
    std::call_once(_once, [this] {
        const int size = _width;
        _pixels.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4u);
        glm::vec4 sum(0.0f);
        std::size_t i = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const glm::vec4 c = glm::mix(_desc.first, _desc.second, Share(_desc, x, y, size));
                sum += c;
                for (int k = 0; k < 4; ++k)
                    _pixels[i++] = Byte(c[k]);
            }
        // Averaged from the float colours, before Byte clamps and rounds them.
        _average = sum / static_cast<float>(size * size);
        _painted.store(true, std::memory_order_release);
    });
}

} // namespace Engine
