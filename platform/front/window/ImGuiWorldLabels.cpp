#include "platform/front/window/ImGuiWorldLabels.h"

#include "platform/render/SceneDrawList.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <imgui.h>

namespace Engine {

namespace {
// The eight directions of the outline, a unit step each way.
constexpr std::array<std::array<float, 2>, 8> kLabelOutline{
    {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};
} // namespace

void ImGuiWorldLabels::Draw(const SceneDrawList& list, ImDrawList& draw, ImFont* font, ImFont* large,
                            float drawableHeight, glm::vec2 pixelsPerPoint) {
    if (!font) return;
    const glm::vec2 scale = glm::max(pixelsPerPoint, glm::vec2(1e-3f));
    for (const LabelDraw& label : list.Labels()) {
        const std::string_view text = list.TextOf(label);
        const char* begin = text.data();
        const char* end = text.data() + text.size();
        const float size = label.size / scale.y;
        ImFont* face = large && size > 1.5f * font->FontSize ? large : font;
        const ImVec2 extent = face->CalcTextSizeA(size, FLT_MAX, 0.0f, begin, end);
        const ImVec2 at(label.screen.x / scale.x - extent.x * 0.5f,
                        (drawableHeight - label.screen.y) / scale.y - extent.y * 0.5f);
        // An outline a point or two wide, thick enough to read on anything but no wider, where
        // eight offset copies would show as steps; a soft shadow below gives large labels depth.
        const float width = std::clamp(size * 0.06f, 1.0f, 2.5f);
        const float drop = std::max(width, size * 0.05f);
        const ImU32 shadow = ImGui::ColorConvertFloat4ToU32(ImVec4(0.0f, 0.0f, 0.0f, 0.35f * label.color.a));
        draw.AddText(face, size, ImVec2(at.x + drop * 0.5f, at.y + drop), shadow, begin, end);
        const ImU32 dark = ImGui::ColorConvertFloat4ToU32(ImVec4(0.04f, 0.04f, 0.08f, 0.85f * label.color.a));
        for (const std::array<float, 2>& step : kLabelOutline)
            draw.AddText(face, size, ImVec2(at.x + step[0] * width, at.y + step[1] * width), dark, begin,
                         end);
        const ImU32 color = ImGui::ColorConvertFloat4ToU32(
            ImVec4(label.color.r, label.color.g, label.color.b, label.color.a));
        draw.AddText(face, size, at, color, begin, end);
    }
}

} // namespace Engine
