/*
 * Measures text from a table of 256 advances per font, kept for a size of one pixel and multiplied
 * by the size asked for. The constructor fills each table with a rough value before trying the
 * file, so measuring works even when loading fails. Width walks a string with Next, which decodes
 * one character at a time, and adds up what Advance returns.
 */
#include "platform/ui/UiFonts.h"

#include <fstream>
#include <spdlog/spdlog.h>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace Engine {

namespace {
// At size 20 each character then takes 0.55 * 20 = 11 pixels.
constexpr float kFallbackAdvance = 0.55f; // of the size, when a font file is missing
} // namespace

UiFonts::UiFonts(Scene&) {
    const char* files[Count] = {kBodyFile, kBoldFile, kDisplayFile};
    for (int f = 0; f < Count; ++f) {
        _fonts[f].advance.fill(kFallbackAdvance);
        _fonts[f].path = files[f];
        if (!Load(static_cast<Font>(f), files[f]))
            spdlog::warn("Font '{}' cannot be read; its text is measured roughly", files[f]);
    }
}

bool UiFonts::Load(Font font, const std::string& path) {
    // Count is what FromName returns for an unknown name; it would index past the end of _fonts.
    if (font >= Count) return false;
    // Opening at the end makes tellg give the file's length; the seek below goes back to read it.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamsize length = in.tellg();
    if (length <= 0) return false;
    std::vector<unsigned char> data(static_cast<std::size_t>(length));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(data.data()), length)) return false;
    stbtt_fontinfo info;
    const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (data.empty() || offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) return false;
    const float scale = stbtt_ScaleForPixelHeight(&info, 1.0f);
    // The stored measures are touched only from here on, after every check that can fail.
    Metrics& m = _fonts[font];
    int question = 0, unused = 0;
    stbtt_GetCodepointHMetrics(&info, '?', &question, &unused);
    for (int c = 0; c < 256; ++c) {
        int advance = 0, bearing = 0;
        // Glyph index 0 means the font lacks the character, which then takes the width of '?'.
        // Codes below 32 take no width.
        if (c >= 32 && stbtt_FindGlyphIndex(&info, c) != 0)
            stbtt_GetCodepointHMetrics(&info, c, &advance, &bearing);
        else
            advance = c >= 32 ? question : 0;
        m.advance[static_cast<std::size_t>(c)] = static_cast<float>(advance) * scale;
    }
    m.path = path;
    m.loaded = true;
    return true;
}

UiFonts::Font UiFonts::FromName(std::string_view name) {
    if (name == "body") return Body;
    if (name == "bold") return Bold;
    if (name == "display") return Display;
    return Count;
}

std::string_view UiFonts::Name(Font font) {
    switch (font) {
    case Body:
        return "body";
    case Bold:
        return "bold";
    case Display:
        return "display";
    default:
        return "";
    }
}

// Needs i < s.size(), since the first byte is read unchecked.
std::uint32_t UiFonts::Next(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    if (b < 0x80) {
        ++i;
        return b;
    }
    const std::size_t length = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || i + length > s.size()) {
        // Moving on by a single byte keeps callers' loops advancing and lets decoding resume at
        // the next byte.
        ++i;
        return '?';
    }
    // The shift keeps the lead byte's payload bits: for C3 A9, 0x7F >> 2 = 0x1F leaves 3, and (3
    // << 6) | 0x29 gives 0xE9.
    std::uint32_t c = b & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return '?';
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return c;
}

float UiFonts::Advance(Font font, std::uint32_t codepoint, float size) const {
    const Metrics& m = _fonts[font < Count ? font : Body];
    return m.advance[codepoint < 256 ? codepoint : '?'] * size;
}

float UiFonts::Width(Font font, std::string_view utf8, float size) const {
    float width = 0.0f;
    // No increment here, because Next moves i.
    for (std::size_t i = 0; i < utf8.size();)
        width += Advance(font, Next(utf8, i), size);
    return width;
}

} // namespace Engine
