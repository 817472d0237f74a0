/*
 * Draws shapes and text on the CPU into a grid of RGB samples twice as wide and high as the
 * picture, then averages that grid down to RGBA bytes or a PNG. Positions arrive in picture
 * pixels, are turned into samples and end in Blend, the one place that changes a sample after
 * construction. Circles go through Ring and lines through FillPolygon. Text needs a font from
 * LoadFont first. Later calls paint over earlier ones, so the order of calls is the order of
 * layers.
 */
#include "platform/render/Raster.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <iterator>

// stb's font rasteriser and PNG writer are compiled here, file-local (STATIC), so this library
// needs no stb library to link and clashes with no other copy.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace Engine {

namespace {
// Samples per pixel along each axis.
constexpr int kRasterScale = 2;

// The next code point of UTF-8 text; a broken sequence reads as '?' and moves on by one byte.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t first = byte(i);
    // The leading bits give the length: 110 means two bytes, 1110 three and 11110 four. A stray
    // continuation byte, or one starting with 11111, gets 0 and counts as broken.
    int length = first < 0x80           ? 1
                 : (first >> 5) == 0x6  ? 2
                 : (first >> 4) == 0xE  ? 3
                 : (first >> 3) == 0x1E ? 4
                                        : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return '?';
    }
    // The mask keeps the payload bits of the first byte. For 0xC3 0xA9 it is 0x1F, leaving 3, and
    // the loop makes (3 << 6) | 0x29 = 0xE9.
    std::uint32_t code = length == 1 ? first : first & (0x7Fu >> length);
    for (int k = 1; k < length; ++k) {
        const std::uint8_t next = byte(i + static_cast<std::size_t>(k));
        // Only 10xxxxxx may follow. Since i still stands on the first byte, the next call starts
        // right after it and does not swallow a good character there.
        if ((next & 0xC0) != 0x80) {
            ++i;
            return '?';
        }
        code = (code << 6) | (next & 0x3Fu);
    }
    i += static_cast<std::size_t>(length);
    return code;
}
} // namespace

// info keeps a pointer into data, not a copy, so data must stay unchanged for as long as info is
// used. ascent and descent are in font units and need a scale.
struct Raster::Font {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0;
    int descent = 0;
    std::vector<unsigned char> glyph; // scratch for one glyph's coverage
};

// The sample sizes are computed from _width and _height, which works because the header declares
// those two first. A size of zero or less becomes one pixel, and the background's alpha is
// ignored.
Raster::Raster(int width, int height, const glm::vec4& background)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _sampleWidth(_width * kRasterScale),
      _sampleHeight(_height * kRasterScale) {
    _samples.resize(static_cast<std::size_t>(_sampleWidth) * static_cast<std::size_t>(_sampleHeight) * 3);
    // Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, while 1.0 gives
    // 255.5, which truncates to 255.
    const glm::vec3 rgb = glm::clamp(glm::vec3(background), 0.0f, 1.0f) * 255.0f + 0.5f;
    for (std::size_t i = 0; i < _samples.size(); i += 3) {
        _samples[i] = static_cast<std::uint8_t>(rgb.r);
        _samples[i + 1] = static_cast<std::uint8_t>(rgb.g);
        _samples[i + 2] = static_cast<std::uint8_t>(rgb.b);
    }
}

// Defined here because unique_ptr can delete a Font only where the struct is complete, and the
// header merely declares it.
Raster::~Raster() = default;

int Raster::Samples(float pixels) const {
    return static_cast<int>(std::floor(pixels * static_cast<float>(kRasterScale)));
}

// Moves the sample toward the colour by alpha times coverage: white at 0.5 over black gives 127.5,
// stored as 128. Samples outside the grid are dropped, which Text relies on because it does not
// clip its glyphs.
void Raster::Blend(int x, int y, const glm::vec4& color, float coverage) {
    if (x < 0 || y < 0 || x >= _sampleWidth || y >= _sampleHeight) return;
    const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    std::uint8_t* sample = &_samples[(static_cast<std::size_t>(y) * static_cast<std::size_t>(_sampleWidth) +
                                      static_cast<std::size_t>(x)) *
                                     3];
    for (int c = 0; c < 3; ++c) {
        const float was = static_cast<float>(sample[c]);
        const float now = was + (std::clamp(color[c], 0.0f, 1.0f) * 255.0f - was) * a;
        sample[c] = static_cast<std::uint8_t>(std::clamp(now + 0.5f, 0.0f, 255.0f));
    }
}

// Edges snap to the nearest sample and the far edge is excluded, so rectangles sharing an edge
// meet without a gap or overlap. From 1.25 to 3 covers samples 3 to 5. The corners may come in
// either order.
void Raster::FillRect(const glm::vec2& min, const glm::vec2& max, const glm::vec4& color) {
    const float s = static_cast<float>(kRasterScale);
    const int x0 = std::max(0, static_cast<int>(std::lround(std::min(min.x, max.x) * s)));
    const int x1 = std::min(_sampleWidth, static_cast<int>(std::lround(std::max(min.x, max.x) * s)));
    const int y0 = std::max(0, static_cast<int>(std::lround(std::min(min.y, max.y) * s)));
    const int y1 = std::min(_sampleHeight, static_cast<int>(std::lround(std::max(min.y, max.y) * s)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            Blend(x, y, color);
}

// The thickness exceeds the radius, so Ring's inner edge falls at a negative distance, -(radius +
// 1), and cannot cut a hole in the middle.
void Raster::FillCircle(const glm::vec2& centre, float radius, const glm::vec4& color) {
    Ring(centre, radius, radius * 2.0f + 1.0f, color);
}

// The band reaches inward from radius. Distances are taken from sample centres: on a wide enough
// band, a centre exactly on the outer edge gets coverage 0.5, half a sample inside 1, and half a
// sample outside 0.
void Raster::Ring(const glm::vec2& centre, float radius, float thickness, const glm::vec4& color) {
    if (radius <= 0.0f || thickness <= 0.0f) return;
    const float s = static_cast<float>(kRasterScale);
    const glm::vec2 c = centre * s;
    const float outer = radius * s;
    const float inner = (radius - thickness) * s;
    const int x0 = std::max(0, static_cast<int>(std::floor(c.x - outer - 1.0f)));
    const int x1 = std::min(_sampleWidth - 1, static_cast<int>(std::ceil(c.x + outer + 1.0f)));
    const int y0 = std::max(0, static_cast<int>(std::floor(c.y - outer - 1.0f)));
    const int y1 = std::min(_sampleHeight - 1, static_cast<int>(std::ceil(c.y + outer + 1.0f)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float d =
                glm::length(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - c);
            // Coverage falls off over one sample at each edge.
            const float coverage = std::clamp(std::min(outer - d, d - inner) + 0.5f, 0.0f, 1.0f);
            if (coverage > 0.0f) Blend(x, y, color, coverage);
        }
}

void Raster::FillPolygon(std::span<const glm::vec2> points, const glm::vec4& color) {
    if (points.size() < 3) return;
    const float s = static_cast<float>(kRasterScale);
    float top = points[0].y, bottom = points[0].y;
    for (const glm::vec2& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const int y0 = std::max(0, Samples(top));
    const int y1 = std::min(_sampleHeight - 1, Samples(bottom) + 1);
    std::vector<float> crossings;
    crossings.reserve(points.size());
    for (int y = y0; y <= y1; ++y) {
        // Where the row of sample centres crosses each edge, in sample units.
        const float row = (static_cast<float>(y) + 0.5f) / s;
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const glm::vec2& a = points[i];
            const glm::vec2& b = points[(i + 1) % points.size()];
            // An end lying on the row counts as above it, so a vertex where the outline passes
            // through the row is counted once, and a tip touching it twice or not at all. The
            // crossings therefore come in pairs. Level edges are skipped too, so the division
            // never sees equal heights.
            if ((a.y <= row) == (b.y <= row)) continue;
            crossings.push_back((a.x + (row - a.y) / (b.y - a.y) * (b.x - a.x)) * s);
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const float from = crossings[i], to = crossings[i + 1];
            const int x0 = std::max(0, static_cast<int>(std::floor(from)));
            const int x1 = std::min(_sampleWidth - 1, static_cast<int>(std::floor(to)));
            // A span from 2.25 to 4.5 covers samples 2, 3 and 4 by 0.75, 1 and 0.5.
            for (int x = x0; x <= x1; ++x) {
                // The share of this sample's width inside the span smooths the slanted edges.
                const float left = std::max(from, static_cast<float>(x));
                const float right = std::min(to, static_cast<float>(x) + 1.0f);
                if (right > left) Blend(x, y, color, right - left);
            }
        }
    }
}

// Builds a rectangle around the segment, half the thickness to each side, with flat ends at a and
// b. Very short segments are dropped because they give no usable direction to divide out.
void Raster::Line(const glm::vec2& a, const glm::vec2& b, float thickness, const glm::vec4& color) {
    const glm::vec2 along = b - a;
    const float length = glm::length(along);
    if (length < 1e-4f || thickness <= 0.0f) return;
    const glm::vec2 side = glm::vec2(-along.y, along.x) / length * (thickness * 0.5f);
    const glm::vec2 quad[] = {a + side, b + side, b - side, a - side};
    FillPolygon(quad, color);
}

// The discs fill the wedge that flat-ended segments leave open on the outside of a bend. The first
// and last points get none, so the ends stay flat.
void Raster::Polyline(std::span<const glm::vec2> points, float thickness, const glm::vec4& color) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        Line(points[i], points[i + 1], thickness, color);
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        FillCircle(points[i], thickness * 0.5f, color);
}

bool Raster::LoadFont(const std::filesystem::path& file, std::string& error) {
    // The old font goes first and the new one is stored only once it has loaded, so a failure
    // cannot leave a stale or half-made font behind.
    _font.reset();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": the font cannot be read";
        return false;
    }
    auto font = std::make_unique<Font>();
    font->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (font->data.empty() ||
        !stbtt_InitFont(&font->info, font->data.data(), stbtt_GetFontOffsetForIndex(font->data.data(), 0))) {
        error = file.string() + ": not a TrueType font";
        return false;
    }
    int gap = 0;
    stbtt_GetFontVMetrics(&font->info, &font->ascent, &font->descent, &gap);
    // Moving the unique_ptr leaves the Font where it is on the heap, so info's pointer into data
    // stays valid.
    _font = std::move(font);
    return true;
}

// Adds up advances and kerning in picture pixels with the same walk as Text, so change both
// together or alignment drifts from what is drawn. Kerning starts with the second character.
float Raster::TextWidth(std::string_view text, float size) const {
    if (!_font || text.empty()) return 0.0f;
    const float scale = stbtt_ScaleForPixelHeight(&_font->info, size);
    float width = 0.0f;
    int previous = 0;
    for (std::size_t i = 0; i < text.size();) {
        const int code = static_cast<int>(NextCodePoint(text, i));
        if (previous)
            width += static_cast<float>(stbtt_GetCodepointKernAdvance(&_font->info, previous, code)) * scale;
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&_font->info, code, &advance, &bearing);
        width += static_cast<float>(advance) * scale;
        previous = code;
    }
    return width;
}

void Raster::Text(const glm::vec2& at, std::string_view text, float size, const glm::vec4& color,
                  Align align) {
    if (!_font || text.empty() || size <= 0.0f) return;
    const float s = static_cast<float>(kRasterScale);
    const float width = TextWidth(text, size);
    float x = at.x - (align == Align::Center ? width * 0.5f : align == Align::Right ? width : 0.0f);
    x *= s;
    // The scale is for the doubled size. With an ascent of 1900 and a descent of -500, the
    // baseline lies 700 font units, times scale, below at.y.
    const float scale = stbtt_ScaleForPixelHeight(&_font->info, size * s);
    // The middle between the font's ascent and descent stands at `at.y`.
    const float baseline = at.y * s + static_cast<float>(_font->ascent + _font->descent) * 0.5f * scale;
    int previous = 0;
    for (std::size_t i = 0; i < text.size();) {
        const int code = static_cast<int>(NextCodePoint(text, i));
        if (previous)
            x += static_cast<float>(stbtt_GetCodepointKernAdvance(&_font->info, previous, code)) * scale;
        // The fraction of x goes into the glyph's rendering and the whole part into its position,
        // which keeps the spacing even. At x = 10.25 the glyph is rendered 0.25 to the right and
        // placed from sample 10.
        const float shift = x - std::floor(x);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBoxSubpixel(&_font->info, code, scale, scale, shift, 0.0f, &x0, &y0, &x1,
                                            &y1);
        const int w = x1 - x0, h = y1 - y0;
        // A character with an empty box, such as a space, draws nothing but still advances x
        // below.
        if (w > 0 && h > 0) {
            _font->glyph.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
            stbtt_MakeCodepointBitmapSubpixel(&_font->info, _font->glyph.data(), w, h, w, scale, scale, shift,
                                              0.0f, code);
            const int left = static_cast<int>(std::floor(x)) + x0;
            const int top = static_cast<int>(std::lround(baseline)) + y0;
            for (int gy = 0; gy < h; ++gy)
                for (int gx = 0; gx < w; ++gx)
                    if (const unsigned char c = _font->glyph[static_cast<std::size_t>(gy * w + gx)])
                        Blend(left + gx, top + gy, color, static_cast<float>(c) / 255.0f);
        }
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&_font->info, code, &advance, &bearing);
        x += static_cast<float>(advance) * scale;
        previous = code;
    }
}

std::vector<std::uint8_t> Raster::Pixels() const {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4);
    const auto at = [this](int x, int y, int c) {
        return static_cast<int>(
            _samples[(static_cast<std::size_t>(y) * static_cast<std::size_t>(_sampleWidth) +
                      static_cast<std::size_t>(x)) *
                         3 +
                     static_cast<std::size_t>(c)]);
    };
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                                       static_cast<std::size_t>(x)) *
                                      4];
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < kRasterScale; ++dy)
                    for (int dx = 0; dx < kRasterScale; ++dx)
                        sum += at(x * kRasterScale + dx, y * kRasterScale + dy, c);
                const int count = kRasterScale * kRasterScale;
                // Adding half the count rounds to nearest: samples 255, 255, 0 and 0 sum to 510,
                // and (510 + 2) / 4 is 128.
                out[c] = static_cast<std::uint8_t>((sum + count / 2) / count);
            }
            out[3] = 255;
        }
    return rgba;
}

bool Raster::WritePng(const std::filesystem::path& file, std::string& error) const {
    const std::vector<std::uint8_t> rgba = Pixels();
    if (!stbi_write_png(file.string().c_str(), _width, _height, 4, rgba.data(), _width * 4)) {
        error = file.string() + ": the picture cannot be written";
        return false;
    }
    return true;
}

} // namespace Engine
