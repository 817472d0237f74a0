#pragma once
#include "platform/ui/UiFonts.h"

#include <array>
#include <glm/vec2.hpp>

struct ImDrawList;
struct ImFont;
struct ImFontAtlas;
struct ImDrawCmd;

namespace Engine {

class UiDrawList;

// Draws the interface canvas's draw list through an ImGui draw list: meshes as ImGui primitives,
// texts with the canvas fonts baked at a few sizes (the nearest larger size is drawn, so glyphs
// are only ever shrunk), masks as clip rectangles, and model views as draw callbacks in which the
// window's 3D renderer draws the model into its rectangle, in the same hierarchy order.
class ImGuiUiCanvas {
public:
    static constexpr std::array<float, 3> kBakedSizes{30.0f, 60.0f, 120.0f};
    using FontTable = std::array<std::array<ImFont*, kBakedSizes.size()>, UiFonts::Count>;
    // What a model view's callback gets: the draw list's command index.
    using ModelCallback = void (*)(const ImDrawList* list, const ImDrawCmd* command);

    // Adds the canvas fonts to the atlas (before it is built); a font whose file is missing falls
    // back to `fallback`.
    static void Bake(ImFontAtlas& atlas, const UiFonts& fonts, ImFont* fallback, FontTable& out);
    static ImFont* Pick(const FontTable& fonts, std::uint8_t font, float pixels);
    static void Replay(const UiDrawList& list, ImDrawList& out, const FontTable& fonts, float drawableHeight,
                       glm::vec2 pixelsPerPoint, ModelCallback model);
    // The index of the model command a callback was added for.
    static std::size_t CommandIndex(const ImDrawCmd& command);
};

} // namespace Engine
