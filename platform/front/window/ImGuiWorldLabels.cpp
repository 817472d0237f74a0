#include "platform/front/window/ImGuiWorldLabels.h"

#include "platform/render/SceneDrawList.h"
#include "platform/render/gl/GlApi.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <imgui.h>

namespace Engine {

namespace {
// The eight directions of the outline, a unit step each way.
constexpr std::array<std::array<float, 2>, 8> kLabelOutline{
    {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};

// A depth carried in a draw command's callback data, so that nothing has to outlive the frame.
void* PackDepth(float depth) {
    std::uintptr_t bits = 0;
    static_assert(sizeof(float) <= sizeof(bits));
    std::memcpy(&bits, &depth, sizeof depth);
    return reinterpret_cast<void*>(bits);
}
float UnpackDepth(const void* data) {
    const auto bits = reinterpret_cast<std::uintptr_t>(data);
    float depth = 0.0f;
    std::memcpy(&depth, &bits, sizeof depth);
    return depth;
}

void SetDepthRange(float from, float to) {
#ifdef __EMSCRIPTEN__
    glDepthRangef(from, to);
#else
    if (Gl::IsDesktop())
        glDepthRange(from, to);
    else
        glDepthRangef(from, to);
#endif
}

// ImGui draws at depth 0 of its own projection; a depth range of [d, d] puts every fragment of the
// label at d in the scene's depth buffer, which the 3D view left in place, so what stands in front
// of the label hides it.
void BeginLabelDepth(const ImDrawList*, const ImDrawCmd* command) {
    const float depth = UnpackDepth(command->UserCallbackData);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    SetDepthRange(depth, depth);
}
void EndLabelDepth(const ImDrawList*, const ImDrawCmd*) {
    SetDepthRange(0.0f, 1.0f);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}
} // namespace

void ImGuiWorldLabels::Draw(const SceneDrawList& list, ImDrawList& draw, ImFont* font, ImFont* large,
                            float drawableHeight, glm::vec2 pixelsPerPoint) {
    if (!font) return;
    const glm::vec2 scale = glm::max(pixelsPerPoint, glm::vec2(1e-3f));
    if (list.Labels().empty()) return;
    for (const LabelDraw& label : list.Labels()) {
        draw.AddCallback(BeginLabelDepth, PackDepth(label.windowDepth));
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
    // What comes after (the interface) is drawn over everything again.
    draw.AddCallback(EndLabelDepth, nullptr);
    draw.AddCallback(ImDrawCallback_ResetRenderState, nullptr);
}

} // namespace Engine
