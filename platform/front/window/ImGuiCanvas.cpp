/*
 * Turns recorded canvas commands into ImGui draw calls in a single pass. Replay builds a Mapping
 * from the drawable's height and scale, converts each command's colour and corners with it, and
 * emits a filled rectangle, an outline, a pie-shaped fill or a text. Nothing is kept between
 * calls.
 */
#include "platform/front/window/ImGuiCanvas.h"

#include "platform/render/CanvasDraw.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <imgui.h>
#include <numbers>

namespace Engine {

namespace {
// `height` is in drawable pixels, so y is flipped before it is divided by the scale. With a height
// of 1920 and a scale of 2, pixel (100, 1900) becomes point (50, 10).
struct Mapping {
    float height;
    glm::vec2 scale;

    ImVec2 Point(const glm::vec2& pixel) const { return {pixel.x / scale.x, (height - pixel.y) / scale.y}; }
    // ImGui's top-left and bottom-right corners of a canvas rectangle.
    void Corners(const CanvasRect& rect, ImVec2& topLeft, ImVec2& bottomRight) const {
        // The flip makes the canvas's largest y the top edge, which is why each corner mixes min
        // and max.
        topLeft = Point({rect.min.x, rect.max.y});
        bottomRight = Point({rect.max.x, rect.min.y});
    }
};

ImU32 Color(const glm::vec4& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// Fills `amount` of a full turn with slices around the centre, cut to the rectangle by the clip.
// An amount of 0.6 is 216 degrees and gives slices of 90, 90 and 36; zero gives none.
void Radial(ImDrawList& list, ImVec2 topLeft, ImVec2 bottomRight, float amount, ImU32 color) {
    const ImVec2 centre((topLeft.x + bottomRight.x) * 0.5f, (topLeft.y + bottomRight.y) * 0.5f);
    // Half the diagonal reaches the corners; the extra point gives some slack, as the arc's
    // straight segments run inside the true circle.
    const float radius = std::hypot(bottomRight.x - topLeft.x, bottomRight.y - topLeft.y) * 0.5f + 1.0f;
    constexpr float kPi = std::numbers::pi_v<float>;
    // From twelve o'clock; with y down, growing angles turn clockwise. Pieces of at most a
    // quarter turn keep every filled fan convex.
    const float start = -0.5f * kPi;
    const float end = start + 2.0f * kPi * amount;
    list.PushClipRect(topLeft, bottomRight, true);
    for (float from = start; from < end; from += 0.5f * kPi) {
        const float to = std::min(from + 0.5f * kPi, end);
        list.PathLineTo(centre);
        list.PathArcTo(centre, radius, from, to, 12);
        list.PathFillConvex(color);
    }
    list.PopClipRect();
}
} // namespace

void ImGuiCanvas::Replay(const CanvasDraw& canvas, ImDrawList& list, ImFont* font, float drawableHeight,
                         glm::vec2 pixelsPerPoint) {
    // The lower bound keeps the mapping from dividing by zero.
    const Mapping map{drawableHeight, glm::max(pixelsPerPoint, glm::vec2(1e-3f))};
    for (const CanvasDraw::Command& command : canvas.Commands()) {
        const ImU32 color = Color(command.color);
        switch (command.kind) {
        case CanvasDraw::Kind::Image: {
            CanvasRect rect = command.rect;
            // A partial fill keeps its min edge, so it grows from the left or from the bottom: a
            // width of 200 at 0.25 leaves 50.
            if (command.fill == CanvasFill::Horizontal)
                rect.max.x = rect.min.x + (rect.max.x - rect.min.x) * command.amount;
            else if (command.fill == CanvasFill::Vertical)
                rect.max.y = rect.min.y + (rect.max.y - rect.min.y) * command.amount;
            ImVec2 a, b;
            map.Corners(rect, a, b);
            if (command.fill == CanvasFill::Radial360 && command.amount < 1.0f)
                Radial(list, a, b, command.amount, color);
            else
                list.AddRectFilled(a, b, color);
            break;
        }
        case CanvasDraw::Kind::Frame: {
            ImVec2 a, b;
            map.Corners(command.rect, a, b);
            list.AddRect(a, b, color, 0.0f, 0, command.size / map.scale.y);
            break;
        }
        case CanvasDraw::Kind::Text: {
            if (!font) break;
            const std::string_view text = canvas.TextOf(command);
            const char* begin = text.data();
            const char* end = text.data() + text.size();
            const float size = command.size / map.scale.y;
            const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, begin, end);
            // For text, rect.min is an anchor and not a corner: it marks the middle of the line's
            // height and, by alignment, the left end, centre or right end.
            ImVec2 at = map.Point(command.rect.min);
            if (command.align == CanvasAlign::Center) at.x -= extent.x * 0.5f;
            if (command.align == CanvasAlign::Right) at.x -= extent.x;
            at.y -= extent.y * 0.5f;
            list.AddText(font, size, at, color, begin, end);
            break;
        }
        }
    }
}

} // namespace Engine
