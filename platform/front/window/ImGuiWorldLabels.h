#pragma once
#include <glm/vec2.hpp>

struct ImDrawList;
struct ImFont;

namespace Engine {

class SceneDrawList;

// Draws the frame's world labels (SceneDrawList::Labels, already projected, far to near) through
// an ImGui draw list: each text centred on its point at its pixel size, over a dark outline so it
// reads on the sky, the ground and bright objects alike. Each label is drawn depth-tested at its
// LabelDraw::windowDepth against the depth the 3D view left, so the boss or the rider standing in
// front of a label hides it; the draw list then returns to plain drawing for the interface. Coordinates go
// from drawable pixels with the origin at the bottom-left to ImGui's window points from the top-left, like
// ImGuiCanvas.
class ImGuiWorldLabels {
public:
    // `large` (may be null) is the same face rasterised bigger, taken for labels well above
    // `font`'s own size so they do not show blown-up glyphs.
    static void Draw(const SceneDrawList& list, ImDrawList& draw, ImFont* font, ImFont* large,
                     float drawableHeight, glm::vec2 pixelsPerPoint);
};

} // namespace Engine
