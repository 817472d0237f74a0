#pragma once
#include "platform/core/Component.h"
#include "platform/ui/UiGeometry.h"

#include <array>
#include <glm/vec2.hpp>
#include <string>

namespace Engine {

class Graphic;
class PointerHandler;
class CanvasGroup;
class RectMask;
class LayoutGroup;
class ScrollView;

// The rectangle of an interface element, relative to its parent's rectangle. Per axis the
// element's edges are
//     min = parent.min + anchorMin * parent.size + anchoredPosition - size * pivot
//     max = parent.min + anchorMax * parent.size + anchoredPosition + size * (1 - pivot)
// so equal anchors give a fixed size placed by its pivot, and different anchors stretch with the
// parent (`size` is then what is added to the anchored span). The object's local scale (x, y) and
// `rotation` turn the drawn element about its pivot without moving the layout: popups animate them.
//
// The other interface components of the object (its graphic, pointer handlers, group, mask,
// layout group, scroll view) make themselves known here, so the canvas walks the tree without
// searching components. Add the RectTransform first.
class RectTransform : public Component {
public:
    static constexpr std::size_t kMaxHandlers = 4;

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 size{100.0f};
    float rotation = 0.0f; // degrees, counter-clockwise
    // A layout group of the parent leaves this element where its own anchors put it.
    bool ignoreLayout = false;
    // What a layout group gives this element: at least `preferred` (a negative axis: its own size)
    // plus its share of the spare space by `flexible`.
    glm::vec2 preferred{-1.0f};
    glm::vec2 flexible{0.0f};
    // The element is the canvas minus the screen's safe insets, whatever its anchors say.
    bool fitSafeArea = false;

    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent, inset by `insets` (left, bottom) and (right, top) in reference units.
    void Stretch(glm::vec2 insetMin = glm::vec2(0.0f), glm::vec2 insetMax = glm::vec2(0.0f));

    // The layout rectangle in canvas units, as the last layout pass placed it.
    const UiRect& Rect() const { return _rect; }
    // Canvas units to canvas units: the drawn rectangle is Visual() applied to Rect().
    const UiAffine& Visual() const { return _visual; }
    glm::vec2 PivotPoint() const { return _rect.min + pivot * _rect.Size(); }
    // The rectangle of an element with these settings inside `parent`.
    UiRect Place(const UiRect& parent) const;
    // The size an element takes in a layout group along each axis.
    glm::vec2 PreferredSize() const;

    Graphic* GetGraphic() const { return _graphic; }
    CanvasGroup* GetGroup() const { return _group; }
    RectMask* GetMask() const { return _mask; }
    LayoutGroup* GetLayoutGroup() const { return _layout; }
    ScrollView* GetScrollView() const { return _scroll; }
    std::size_t HandlerCount() const { return _handlerCount; }
    PointerHandler* Handler(std::size_t i) const { return _handlers[i]; }

    void Register(Graphic* graphic) { _graphic = graphic; }
    void Register(CanvasGroup* group) { _group = group; }
    void Register(RectMask* mask) { _mask = mask; }
    void Register(LayoutGroup* layout) { _layout = layout; }
    void Register(ScrollView* scroll) { _scroll = scroll; }
    void AddHandler(PointerHandler* handler);
    void RemoveHandler(PointerHandler* handler);
    void Unregister(const void* component);

    // A layout group or scroll view of the parent puts the element here in this layout pass.
    void PlaceAt(const UiRect& rect) {
        _placed = rect;
        _hasPlaced = true;
    }
    bool TakePlaced(UiRect& rect) {
        if (!_hasPlaced) return false;
        _hasPlaced = false;
        rect = _placed;
        return true;
    }

    // Written by the canvas's layout pass.
    void SetLayout(const UiRect& rect, const UiAffine& visual) {
        _rect = rect;
        _visual = visual;
    }

private:
    UiRect _rect;
    UiAffine _visual;
    UiRect _placed;
    bool _hasPlaced = false;
    Graphic* _graphic = nullptr;
    CanvasGroup* _group = nullptr;
    RectMask* _mask = nullptr;
    LayoutGroup* _layout = nullptr;
    ScrollView* _scroll = nullptr;
    std::array<PointerHandler*, kMaxHandlers> _handlers{};
    std::size_t _handlerCount = 0;
};

// The first RectTransform of an object: the one the canvas uses.
RectTransform* RectOf(const SceneObject& object);
// A new interface element named `name` under `parent`: an object with its RectTransform.
RectTransform& AddElement(SceneObject& parent, std::string name);

} // namespace Engine
