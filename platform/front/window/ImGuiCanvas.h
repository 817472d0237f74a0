#pragma once
#include <glm/vec2.hpp>

struct ImDrawList;
struct ImFont;

namespace Engine {

class CanvasDraw;

// Draws the interface canvas of a frame through an ImGui draw list, in the order it was recorded.
// The canvas speaks drawable pixels with the origin at the bottom-left; ImGui speaks window points
// from the top-left, so every coordinate is scaled by `pixelsPerPoint` and flipped on the way.
class ImGuiCanvas {
public:
    static void Replay(const CanvasDraw& canvas, ImDrawList& list, ImFont* font, float drawableHeight,
                       glm::vec2 pixelsPerPoint);
};

} // namespace Engine
