#pragma once
#include "platform/core/Component.h"
#include "platform/ui/UiGeometry.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Engine {

class SceneObject;

// Places the active children of its element in a row, a column or a grid, inside its rectangle
// less `padding` (left, bottom, right, top). A child takes its preferred size (RectTransform
// `preferred`, else its own size); along the main axis the spare room goes to the children by
// their `flexible` share when `expand` is set, and what is left over aligns the row by
// `alignment` (0 start, 0.5 centre, 1 end per axis; rows start at the left, columns at the top).
// Across the axis a child fills the group when `fill` is set, else aligns. A grid fills rows of
// `columns` cells of `cell` size from the top left (as many columns as fit when 0). Children with
// `ignoreLayout` keep their own anchors. Only layout rectangles are written: a child's scale and
// rotation (a popup's animation) are left alone.
class LayoutGroup : public Component {
public:
    enum class Kind : std::uint8_t { Horizontal, Vertical, Grid };
    Kind kind = Kind::Horizontal;
    glm::vec4 padding{0.0f};
    glm::vec2 spacing{0.0f};
    glm::vec2 alignment{0.5f};
    bool expand = false;
    bool fill = false;
    glm::vec2 cell{100.0f};
    int columns = 0;

    // Puts the children of `object` into `rect` (called by the canvas's layout pass).
    void Arrange(const UiRect& rect, SceneObject& object) const;
    // The size the children take along the main axis, padding included (a scroll view's content).
    glm::vec2 ContentSize(const UiRect& rect, SceneObject& object) const;

    void OnCreated() override;
    void OnDestroyed() override;
};

} // namespace Engine
