/*
 * Measures and places the children of an element as a row, a column or a grid. The group registers
 * itself with its element's RectTransform for as long as it exists. ContentSize adds up what the
 * children need, while Arrange hands each one a rectangle through PlaceAt. Both take the same
 * participants in child order and compute grid columns by the same formula, so a change to one
 * must be made in the other or the measured size stops matching the placement.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

namespace {
// The one rule for which children a group places, used by both its passes.
RectTransform* Participant(const SceneObject& child) {
    if (!child.ActiveSelf()) return nullptr;
    RectTransform* rect = RectOf(child);
    return rect && !rect->ignoreLayout ? rect : nullptr;
}
} // namespace

void LayoutGroup::OnCreated() {
    if (RectTransform* rect = RectOf(Object())) rect->Register(this);
}

void LayoutGroup::OnDestroyed() {
    if (RectTransform* rect = RectOf(Object())) rect->Unregister(this);
}

// `rect` matters only to a grid that works out its own column count; rows and columns depend on
// the children alone.
glm::vec2 LayoutGroup::ContentSize(const UiRect& rect, SceneObject& object) const {
    const glm::vec2 inner =
        glm::max(rect.Size() - glm::vec2(padding.x + padding.z, padding.y + padding.w), glm::vec2(0));
    glm::vec2 total(0.0f);
    int count = 0;
    for (SceneObject* child : object.Children()) {
        const RectTransform* r = Participant(*child);
        if (!r) continue;
        const glm::vec2 p = r->PreferredSize();
        if (kind == Kind::Horizontal) {
            total.x += p.x;
            total.y = std::max(total.y, p.y);
        } else if (kind == Kind::Vertical) {
            total.y += p.y;
            total.x = std::max(total.x, p.x);
        }
        ++count;
    }
    if (kind == Kind::Grid) {
        // One spacing is added to the width because the last column has no gap after it: 500 wide
        // with cells of 100 and gaps of 10 gives 510 / 110, so 4 columns. The lower limits prevent
        // a division by zero here and in the row count.
        const int cols =
            columns > 0
                ? columns
                : std::max(1, static_cast<int>((inner.x + spacing.x) / std::max(cell.x + spacing.x, 1e-3f)));
        // Rounds up: 7 children in 3 columns need 3 rows, and no children need none.
        const int rows = (count + cols - 1) / cols;
        total = {cols * cell.x + (cols - 1) * spacing.x, rows * cell.y + std::max(rows - 1, 0) * spacing.y};
    } else if (count > 1) {
        total += (kind == Kind::Horizontal ? glm::vec2(spacing.x, 0.0f) : glm::vec2(0.0f, spacing.y)) *
                 static_cast<float>(count - 1);
    }
    return total + glm::vec2(padding.x + padding.z, padding.y + padding.w);
}

void LayoutGroup::Arrange(const UiRect& rect, SceneObject& object) const {
    // Padding larger than the rectangle collapses the inner area to zero size instead of turning
    // it inside out.
    const UiRect inner{
        rect.min + glm::vec2(padding.x, padding.y),
        glm::max(rect.max - glm::vec2(padding.z, padding.w), rect.min + glm::vec2(padding.x, padding.y))};
    const glm::vec2 extent = inner.Size();
    if (kind == Kind::Grid) {
        const int cols =
            columns > 0
                ? columns
                : std::max(1, static_cast<int>((extent.x + spacing.x) / std::max(cell.x + spacing.x, 1e-3f)));
        int count = 0;
        for (SceneObject* child : object.Children())
            if (Participant(*child)) ++count;
        const int rows = (count + cols - 1) / std::max(cols, 1);
        const glm::vec2 used(cols * cell.x + (cols - 1) * spacing.x,
                             rows * cell.y + std::max(rows - 1, 0) * spacing.y);
        // `start` is the grid's top left corner. An `alignment.y` of 1 puts it against the top and
        // 0 lets the last row rest on the bottom.
        const glm::vec2 start(inner.min.x + (extent.x - used.x) * alignment.x,
                              inner.max.y - (extent.y - used.y) * (1.0f - alignment.y));
        int i = 0;
        for (SceneObject* child : object.Children()) {
            RectTransform* r = Participant(*child);
            if (!r) continue;
            const int col = i % cols, row = i / cols;
            // The lower left corner of the cell, counted down from the top. With 3 columns, cells
            // of 100 and gaps of 10, child 5 is in column 2, row 1: 220 right of the start and 210
            // below it.
            const glm::vec2 min(start.x + col * (cell.x + spacing.x),
                                start.y - (row + 1) * cell.y - row * spacing.y);
            r->PlaceAt({min, min + cell});
            ++i;
        }
        return;
    }
    const int main = kind == Kind::Horizontal ? 0 : 1, cross = 1 - main;
    float total = 0.0f, flexible = 0.0f;
    int count = 0;
    // The totals must be known before the first child is placed, hence two walks over the
    // children.
    for (SceneObject* child : object.Children())
        if (const RectTransform* r = Participant(*child)) {
            total += r->PreferredSize()[main];
            flexible += r->flexible[main];
            ++count;
        }
    if (count == 0) return;
    const float gaps = spacing[main] * static_cast<float>(count - 1);
    float spare = extent[main] - total - gaps;
    float lead = 0.0f;
    const bool share = expand && spare > 0.0f;
    // Children that overflow get no lead, so they start at the leading edge and run past the far
    // one.
    if (!share) lead = std::max(spare, 0.0f) * (main == 0 ? alignment.x : 1.0f - alignment.y);
    // Rows run left to right, columns top to bottom.
    float cursor = main == 0 ? inner.min.x + lead : inner.max.y - lead;
    for (SceneObject* child : object.Children()) {
        RectTransform* r = Participant(*child);
        if (!r) continue;
        const glm::vec2 preferred = r->PreferredSize();
        // In 300 units, two children of 100 with a gap of 20 leave 80 spare. Flexible shares of 1
        // and 3 make them 120 and 160; with no shares at all each gets 40. Children never shrink
        // below their preferred length.
        float length = preferred[main];
        if (share)
            length +=
                flexible > 0.0f ? spare * r->flexible[main] / flexible : spare / static_cast<float>(count);
        const float across = fill ? extent[cross] : preferred[cross];
        const float offset = (extent[cross] - across) * alignment[cross];
        UiRect placed;
        if (main == 0) {
            placed.min = {cursor, inner.min.y + offset};
            placed.max = {cursor + length, inner.min.y + offset + across};
            cursor += length + spacing.x;
        } else {
            // In a column the cursor is the child's top edge and moves down.
            placed.max = {inner.min.x + offset + across, cursor};
            placed.min = {inner.min.x + offset, cursor - length};
            cursor -= length + spacing.y;
        }
        r->PlaceAt(placed);
    }
}

} // namespace Engine
