/*
 * Bakes each canvas font at several sizes into a table, then replays a frame's draw list with it.
 * Replay keeps the command order and copies meshes and texts into ImGui's list at once, while a
 * model command only leaves a callback, run later when ImGui's draw data is rendered. CommandIndex
 * recovers the index stored with that callback.
 */
#include "platform/front/window/ImGuiUiCanvas.h"

#include "platform/ui/UiDrawList.h"

#include <filesystem>
#include <imgui.h>

namespace Engine {

void ImGuiUiCanvas::Bake(ImFontAtlas& atlas, const UiFonts& fonts, ImFont* fallback, FontTable& out) {
    for (std::size_t f = 0; f < UiFonts::Count; ++f) {
        const std::string& path = fonts.Path(static_cast<UiFonts::Font>(f));
        std::error_code missing;
        // With the error code passed in, a file system failure counts as unreadable instead of
        // throwing.
        const bool readable = !path.empty() && std::filesystem::is_regular_file(path, missing);
        for (std::size_t s = 0; s < kBakedSizes.size(); ++s) {
            ImFont* font = readable ? atlas.AddFontFromFileTTF(path.c_str(), kBakedSizes[s]) : nullptr;
            // A null `fallback` can leave null entries; Pick skips them in its search and Replay
            // tests the result.
            out[f][s] = font ? font : fallback;
        }
    }
}

// Sizes rise along the table, so the first that fits is the closest. Up to about a tenth of
// enlargement is accepted: 33 pixels needs 29.7 and takes the 30 face, 34 needs 30.6 and takes the
// 60. Above about 133 the largest is stretched. An unknown font number uses font 0.
ImFont* ImGuiUiCanvas::Pick(const FontTable& fonts, std::uint8_t font, float pixels) {
    const auto& sizes = fonts[font < UiFonts::Count ? font : 0];
    for (std::size_t s = 0; s < kBakedSizes.size(); ++s)
        if (kBakedSizes[s] >= pixels * 0.9f && sizes[s]) return sizes[s];
    return sizes.back();
}

void ImGuiUiCanvas::Replay(const UiDrawList& list, ImDrawList& out, const FontTable& fonts,
                           float drawableHeight, glm::vec2 pixelsPerPoint, ModelCallback model) {
    const glm::vec2 ppp = glm::max(pixelsPerPoint, glm::vec2(1e-3f));
    const auto point = [&](glm::vec2 p) { return ImVec2(p.x / ppp.x, (drawableHeight - p.y) / ppp.y); };
    const auto vertices = list.Vertices();
    const auto indices = list.Indices();
    const auto commands = list.Commands();
    // Meshes sample this white texel of the font atlas, so their vertex colours come out unchanged
    // without a texture switch.
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const UiDrawList::Command& c = commands[i];
        switch (c.kind) {
        case UiDrawList::Kind::Mesh: {
            out.PrimReserve(static_cast<int>(c.count), static_cast<int>(c.vertexCount));
            // Read after PrimReserve, which may start a new vertex offset and reset this index.
            const auto base = static_cast<ImDrawIdx>(out._VtxCurrentIdx);
            for (std::uint32_t v = 0; v < c.vertexCount; ++v) {
                const UiVertex& vertex = vertices[c.vertexFirst + v];
                out.PrimWriteVtx(point(vertex.position), white, vertex.color);
            }
            // Indices count from the start of the whole vertex array, so they are rebased: with
            // vertexFirst 100 and base 40, index 103 becomes 43.
            for (std::uint32_t k = 0; k < c.count; ++k)
                out.PrimWriteIdx(static_cast<ImDrawIdx>(base + (indices[c.first + k] - c.vertexFirst)));
            break;
        }
        case UiDrawList::Kind::Text: {
            ImFont* font = Pick(fonts, c.font, c.size);
            if (!font) break;
            const std::string_view text = list.TextOf(c);
            out.AddText(font, c.size / ppp.y, point(c.rect.min), c.color, text.data(),
                        text.data() + text.size());
            break;
        }
        case UiDrawList::Kind::ClipPush:
            // The final true intersects with the clip already in force, so a nested mask can only
            // narrow it.
            out.PushClipRect(point({c.rect.min.x, c.rect.max.y}), point({c.rect.max.x, c.rect.min.y}), true);
            break;
        case UiDrawList::Kind::ClipPop:
            out.PopClipRect();
            break;
        case UiDrawList::Kind::Model:
            if (model) {
                // The callback finds its command by index; the list outlives the frame's drawing.
                out.AddCallback(model, reinterpret_cast<void*>(i));
                // The model's drawing may change the GL state, so the ImGui renderer is told to
                // set its own again before the next command.
                out.AddCallback(ImDrawCallback_ResetRenderState, nullptr);
            }
            break;
        }
    }
}

std::size_t ImGuiUiCanvas::CommandIndex(const ImDrawCmd& command) {
    return reinterpret_cast<std::size_t>(command.UserCallbackData);
}

} // namespace Engine
