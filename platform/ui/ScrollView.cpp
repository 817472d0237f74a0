/*
 * Moves a content element behind a viewport by an offset that drags change and OnUpdate settles.
 * Arrange runs in the canvas's layout pass, measures viewport and content and places the content,
 * so a new _offset shows at the next layout. A page target is chosen by GoToPage, which a release
 * also calls, and is reached by the spring in OnUpdate. The scroll bar stores its value as the
 * anchors of its handle and maps presses and drags back to a value.
 */
#include "platform/ui/ScrollView.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void ScrollView::OnCreated() {
    if (RectTransform* rect = RectOf(Object())) rect->Register(this);
}

void ScrollView::OnDestroyed() {
    if (RectTransform* rect = RectOf(Object())) rect->Unregister(this);
}

glm::vec2 ScrollView::MaxOffset() const {
    // Content smaller than the viewport gives 0 on that axis, so there is nothing to scroll.
    return glm::max(_contentSize - _viewport, glm::vec2(0.0f));
}

float ScrollView::HorizontalPosition() const {
    const float max = MaxOffset().x;
    return max > 0.0f ? std::clamp(_offset.x / max, 0.0f, 1.0f) : 0.0f;
}

void ScrollView::Arrange(const UiRect& viewport) {
    _viewport = viewport.Size();
    RectTransform* c = content.Get();
    if (!c) return;
    SceneObject& object = c->Object();
    if (paged) {
        int pages = 0;
        for (SceneObject* child : object.Children())
            if (child->ActiveSelf() && RectOf(*child)) ++pages;
        _pageCount = pages;
        _contentSize = {_viewport.x * static_cast<float>(pages), _viewport.y};
        // With a viewport 400 wide, offset 400 puts the origin 400 to the left, and page 1 fills
        // the viewport.
        const glm::vec2 origin(viewport.min.x - _offset.x, viewport.min.y);
        c->PlaceAt({origin, origin + _contentSize});
        int i = 0;
        for (SceneObject* child : object.Children()) {
            RectTransform* page = child->ActiveSelf() ? RectOf(*child) : nullptr;
            if (!page) continue;
            // The index grows only for children that count as pages, so an inactive child leaves
            // no gap.
            const glm::vec2 min(origin.x + _viewport.x * static_cast<float>(i++), origin.y);
            page->PlaceAt({min, min + _viewport});
        }
        // The pages have become fewer than the current index. The content is already placed for
        // this pass, so the jump shows at the next one.
        if (_page >= _pageCount && _pageCount > 0) GoToPage(_pageCount - 1, true);
        return;
    }
    // Free scrolling: the content keeps its own size (or what its layout group needs) and hangs
    // from the viewport's top left.
    UiRect own = c->Place(viewport);
    glm::vec2 size = own.Size();
    // The larger of both sizes is taken per axis, so a layout group can grow the content but not
    // shrink it.
    if (const LayoutGroup* group = c->GetLayoutGroup())
        size = glm::max(size, group->ContentSize(own, object));
    _contentSize = size;
    const glm::vec2 topLeft(viewport.min.x - _offset.x, viewport.max.y + _offset.y);
    c->PlaceAt({{topLeft.x, topLeft.y - size.y}, {topLeft.x + size.x, topLeft.y}});
}

bool ScrollView::AcceptsDrag(const glm::vec2& delta) const {
    // A drag mostly across the allowed axis is refused, and the canvas then asks the ancestors:
    // (3, 8) is not taken when only horizontal is set. A tie is accepted on either axis.
    if (horizontal && std::abs(delta.x) >= std::abs(delta.y)) return true;
    if (vertical && std::abs(delta.y) >= std::abs(delta.x)) return true;
    return false;
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
    _dragging = true;
    _velocity = glm::vec2(0.0f);
    _dragStartPage = _page;
}

void ScrollView::OnDrag(const PointerEvent& e) {
    const glm::vec2 max = MaxOffset();
    // The offset grows as the content moves left or up, so x is negated and y is not.
    glm::vec2 move(horizontal ? -e.delta.x : 0.0f, vertical ? e.delta.y : 0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        // Past an end the content follows the finger at half speed.
        const float next = _offset[axis] + move[axis];
        // The full move decides, so one that would cross an end is halved as a whole: at offset 0,
        // a drag of 10 to the right gives -5.
        if (next < 0.0f || next > max[axis]) move[axis] *= 0.5f;
    }
    _offset += move;
    // The release speed: a weighted average of the last moves (about 100 ms).
    if (e.deltaTime > 0.0f) {
        const glm::vec2 now = move / e.deltaTime;
        const float k = std::clamp(e.deltaTime / 0.1f, 0.0f, 1.0f);
        // The newest move weighs at least 0.35, also when k is only 0.16 at a 0.016 s frame; from
        // 0.1 s on it replaces the old speed.
        _velocity = glm::mix(_velocity, now, std::max(k, 0.35f));
    }
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    _dragging = false;
    if (!paged || _pageCount == 0 || _viewport.x <= 0.0f) return;
    const float width = _viewport.x;
    // The coast is a quarter second at the release speed: width 400, offset 500 and speed 600 give
    // 650 / 400, which rounds to page 2.
    int page = static_cast<int>(std::lround((_offset.x + _velocity.x * 0.25f) / width));
    if (std::abs(_velocity.x) > kFlickSpeed) page = _dragStartPage + (_velocity.x > 0.0f ? 1 : -1);
    page = std::clamp(page, _dragStartPage - 1, _dragStartPage + 1);
    GoToPage(page);
}

void ScrollView::SetPage(int page) {
    if (page == _page) return;
    // The page changes when a target is chosen, not when the spring arrives, and settling back on
    // the same page raises nothing.
    _page = page;
    _onPageChanged.Raise(page);
}

void ScrollView::GoToPage(int page, bool instantly) {
    const int last = std::max(_pageCount - 1, 0);
    _target = std::clamp(page, 0, last);
    if (instantly) {
        _offset.x = _viewport.x * static_cast<float>(_target);
        _velocity = glm::vec2(0.0f);
    }
    SetPage(_target);
}

void ScrollView::OnUpdate() {
    if (_dragging) return;
    // The cap keeps a long frame from carrying the content far in one step.
    const float dt = std::min(GetScene().GetTime().UnscaledDeltaTime(), 1.0f / 15.0f);
    if (dt <= 0.0f) return;
    if (paged) {
        // A critically damped spring onto the target page.
        const float goal = _viewport.x * static_cast<float>(_target);
        const float w = kSettleFrequency;
        const float x = _offset.x - goal;
        const float v = _velocity.x;
        const float e = std::exp(-w * dt);
        // This is the closed solution of the spring over dt, so it stays stable at any step. Both
        // results need the old x and v, hence the copies.
        _offset.x = goal + (x + (v + w * x) * dt) * e;
        _velocity.x = (v - w * (v + w * x) * dt) * e;
        if (std::abs(_offset.x - goal) < 0.01f && std::abs(_velocity.x) < 0.5f) {
            _offset.x = goal;
            _velocity.x = 0.0f;
        }
    } else {
        const glm::vec2 max = MaxOffset();
        for (int axis = 0; axis < 2; ++axis) {
            const float low = 0.0f, high = max[axis];
            // Being outside takes precedence over coasting and drops the speed.
            if (_offset[axis] < low || _offset[axis] > high) {
                // Spring back inside.
                const float goal = _offset[axis] < low ? low : high;
                _offset[axis] = goal + (_offset[axis] - goal) * std::exp(-12.0f * dt);
                _velocity[axis] = 0.0f;
                if (std::abs(_offset[axis] - goal) < 0.01f) _offset[axis] = goal;
            } else if (inertia && _velocity[axis] != 0.0f) {
                // Coasting may run up to 60 units past an end; the next update then springs it
                // back.
                _offset[axis] = std::clamp(_offset[axis] + _velocity[axis] * dt, low - 60.0f, high + 60.0f);
                // A power of dt makes the slowdown independent of the frame rate: 0.135 keeps
                // about 0.37 after half a second.
                _velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(_velocity[axis]) < 1.0f) _velocity[axis] = 0.0f;
            }
        }
    }
    // No event is raised, so listeners of the bar are not told of moves the scroll view made
    // itself.
    if (ScrollBar* bar = horizontalBar.Get()) bar->SetValue(HorizontalPosition(), false);
}

void ScrollBar::SetValue(float value, bool notify) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    if (v == _value) return;
    _value = v;
    PlaceHandle();
    if (notify) _onValueChanged.Raise(v);
}

void ScrollBar::PlaceHandle() {
    RectTransform* h = handle.Get();
    if (!h) return;
    const float s = std::clamp(size, 0.0f, 1.0f);
    // Size 0.2 and value 0.5 put the handle from 0.4 to 0.6 of the bar.
    const float from = _value * (1.0f - s);
    if (verticalBar) {
        h->SetAnchors({0.0f, from}, {1.0f, from + s});
    } else {
        h->SetAnchors({from, 0.0f}, {from + s, 1.0f});
    }
    h->size = glm::vec2(0.0f);
    h->anchoredPosition = glm::vec2(0.0f);
}

void ScrollBar::OnPointerDown(const PointerEvent& e) {
    // A press on the bar moves the handle there.
    const RectTransform* own = RectOf(Object());
    if (!own) return;
    const UiRect r = own->Rect();
    const int axis = verticalBar ? 1 : 0;
    const float length = r.Size()[axis] * (1.0f - std::clamp(size, 0.0f, 1.0f));
    if (length <= 0.0f) return;
    // The handle's centre goes to the press: on a bar from 0 to 100 with size 0.2, a press at 50
    // gives (50 - 10) / 80 = 0.5.
    const float at =
        (own->Visual().Inverse().Apply(e.position)[axis] - r.min[axis] - r.Size()[axis] * size * 0.5f) /
        length;
    SetValue(at);
}

void ScrollBar::OnDrag(const PointerEvent& e) {
    const RectTransform* own = RectOf(Object());
    if (!own) return;
    const int axis = verticalBar ? 1 : 0;
    const float length = own->Rect().Size()[axis] * (1.0f - std::clamp(size, 0.0f, 1.0f));
    if (length > 0.0f) SetValue(_value + e.delta[axis] / length);
}

void ScrollBar::OnLateUpdate() {
    // `size` and `handle` are plain fields with no setter, so changes to them are picked up here.
    PlaceHandle();
}

} // namespace Engine
