#pragma once
#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A picture drawn in software, for pictures made without a window or a GPU (the level maps):
// filled rectangles, circles, rings, polygons and thick lines, and text in a TrueType font. Edges
// are smoothed by drawing at twice the size and averaging every 2x2 block when the picture is read.
// Coordinates are picture pixels, origin top-left, y down; colours are RGBA in 0..1, blended over
// what is there (the picture itself is opaque).
class Raster {
public:
    enum class Align : std::uint8_t { Left, Center, Right };

    Raster(int width, int height, const glm::vec4& background);
    ~Raster();
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }

    void FillRect(const glm::vec2& min, const glm::vec2& max, const glm::vec4& color);
    void FillCircle(const glm::vec2& centre, float radius, const glm::vec4& color);
    void Ring(const glm::vec2& centre, float radius, float thickness, const glm::vec4& color);
    // Any simple or self-crossing outline, filled by the even-odd rule.
    void FillPolygon(std::span<const glm::vec2> points, const glm::vec4& color);
    void Line(const glm::vec2& a, const glm::vec2& b, float thickness, const glm::vec4& color);
    // Connected lines with round joins.
    void Polyline(std::span<const glm::vec2> points, float thickness, const glm::vec4& color);

    // Reads a TrueType font for Text; false (and `error`) when the file cannot be used, after
    // which Text draws nothing and TextWidth is 0.
    bool LoadFont(const std::filesystem::path& file, std::string& error);
    bool HasFont() const { return _font != nullptr; }
    // One line of text, `size` pixels high, its vertical middle at `at.y`.
    void Text(const glm::vec2& at, std::string_view text, float size, const glm::vec4& color,
              Align align = Align::Left);
    float TextWidth(std::string_view text, float size) const;

    // The finished picture, width x height RGBA bytes, rows from the top.
    std::vector<std::uint8_t> Pixels() const;
    bool WritePng(const std::filesystem::path& file, std::string& error) const;

private:
    struct Font;

    // Blends `color` with `coverage` (0..1) into the sample at x, y of the doubled grid.
    void Blend(int x, int y, const glm::vec4& color, float coverage = 1.0f);
    int Samples(float pixels) const;

    int _width;
    int _height;
    int _sampleWidth;
    int _sampleHeight;
    std::vector<std::uint8_t> _samples; // the doubled grid, RGB (the picture is opaque)
    std::unique_ptr<Font> _font;
};

} // namespace Engine
