#pragma once
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiGeometry.h"

#include <glm/vec2.hpp>

namespace Engine {

class RectTransform;
class ScrollBar;

// A window onto a larger content: the element itself is the viewport (it clips, with a RectMask on
// it), `content` the moving child. Dragging scrolls along the allowed axes; released, the content
// keeps its speed and slows down (inertia), and past an end it springs back.
//
// Paged (horizontal only): every active child of the content is a page as large as the viewport,
// side by side. A release settles on the page nearest where the content would coast to, never
// more than one page from the page the drag began on, and a quick flick always turns one page;
// the settle is a critically damped spring. Every change of page raises OnPageChanged. Timing is
// the scene's unscaled time, so scripted gestures replay exactly.
class ScrollView : public PointerComponent {
public:
    static constexpr float kFlickSpeed = 800.0f; // units per second that always turn a page
    static constexpr float kSettleFrequency = 14.0f;

    Ref<RectTransform> content;
    Ref<ScrollBar> horizontalBar;
    bool horizontal = true;
    bool vertical = false;
    bool paged = false;
    bool inertia = true;
    float decelerationRate = 0.135f; // speed kept after a second of coasting

    Event<int>& OnPageChanged() { return _onPageChanged; }
    int PageCount() const { return _pageCount; }
    int CurrentPage() const { return _page; }
    // Settles on `page` (clamped), at once or with the spring. Raises OnPageChanged on a change.
    void GoToPage(int page, bool instantly = false);
    // Content offset in reference units (0 at the start; grows as the content moves left / up).
    glm::vec2 Offset() const { return _offset; }
    void SetOffset(glm::vec2 offset) { _offset = offset; }
    glm::vec2 Velocity() const { return _velocity; }
    bool Dragging() const { return _dragging; }
    // Normalised horizontal position, 0..1.
    float HorizontalPosition() const;

    // Called by the canvas's layout pass with the viewport's rectangle.
    void Arrange(const UiRect& viewport);

    bool AcceptsDrag(const glm::vec2& delta) const override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

    void OnCreated() override;
    void OnDestroyed() override;
    void OnUpdate() override;

private:
    glm::vec2 MaxOffset() const;
    void SetPage(int page);

    Event<int> _onPageChanged;
    glm::vec2 _offset{0.0f};
    glm::vec2 _velocity{0.0f};
    glm::vec2 _viewport{0.0f};
    glm::vec2 _contentSize{0.0f};
    int _pageCount = 0;
    int _page = 0;
    int _target = 0;
    int _dragStartPage = 0;
    bool _dragging = false;
};

// A bar with a handle: `value` 0..1 is the handle's place along the bar (left to right, or bottom
// to top when vertical), `size` 0..1 the handle's share of the bar. Dragging the handle changes the
// value and raises OnValueChanged; a linked scroll view follows it and moves it.
class ScrollBar : public PointerComponent {
public:
    Ref<RectTransform> handle;
    bool verticalBar = false;
    float size = 0.2f;

    float Value() const { return _value; }
    void SetValue(float value, bool notify = true);
    Event<float>& OnValueChanged() { return _onValueChanged; }

    void OnPointerDown(const PointerEvent& e) override;
    bool AcceptsDrag(const glm::vec2&) const override { return true; }
    void OnDrag(const PointerEvent& e) override;
    void OnLateUpdate() override;

private:
    void PlaceHandle();
    Event<float> _onValueChanged;
    float _value = 0.0f;
};

} // namespace Engine
