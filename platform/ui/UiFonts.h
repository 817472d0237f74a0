#pragma once
#include "platform/core/Scene.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The interface's fonts and their measures, read from the font files themselves so a headless run
// lays text out exactly as the window draws it (the window bakes the same files). Measures follow
// the window's text drawing: the line is as high as the font size, a glyph advances by its own
// width scaled to that size, there is no kerning. Characters beyond Latin-1 measure as '?'.
class UiFonts : public SceneService {
public:
    enum Font : std::uint8_t { Body = 0, Bold = 1, Display = 2, Count = 3 };
    static constexpr const char* kBodyFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* kDisplayFile = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

    explicit UiFonts(Scene& scene);
    static UiFonts& Of(Scene& scene) { return scene.Service<UiFonts>(); }

    // Reads a font's file again from another path; false (and the old measures kept) when it cannot
    // be read.
    bool Load(Font font, const std::string& path);
    const std::string& Path(Font font) const { return _fonts[font].path; }
    bool Loaded(Font font) const { return _fonts[font].loaded; }
    // "body", "bold", "display"; Count for anything else.
    static Font FromName(std::string_view name);
    static std::string_view Name(Font font);

    float Advance(Font font, std::uint32_t codepoint, float size) const;
    float Width(Font font, std::string_view utf8, float size) const;
    // Decodes one UTF-8 character at `i` and moves past it (a broken sequence reads as '?').
    static std::uint32_t Next(std::string_view utf8, std::size_t& i);

private:
    struct Metrics {
        std::string path;
        bool loaded = false;
        std::array<float, 256> advance{}; // at a size of one pixel
    };
    std::array<Metrics, Count> _fonts;
};

} // namespace Engine
