/*
 * Turns anchors, pivot, offset and size into a rectangle inside a given parent, and keeps the
 * pointers through which the canvas reaches an element's graphic, group, mask, containers and
 * handlers. Place changes nothing: the canvas's layout pass calls it and stores the outcome with
 * SetLayout, and PreferredSize reads that stored rectangle for stretched axes. The registered
 * pointers are borrowed, so a component has to take itself out before it goes.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

namespace Engine {

void RectTransform::Stretch(glm::vec2 insetMin, glm::vec2 insetMax) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    // The edges' equations give min = parent.min + insetMin and max = parent.max - insetMax.
    size = -(insetMin + insetMax);
    // With insets 10 and 30 and pivot 0.5, size is -40 and the position 10 - 20 = -10, which puts
    // the edges at parent.min + 10 and parent.max - 30.
    anchoredPosition = insetMin + size * pivot;
}

UiRect RectTransform::Place(const UiRect& parent) const {
    const glm::vec2 extent = parent.Size();
    UiRect r;
    r.min = parent.min + anchorMin * extent + anchoredPosition - size * pivot;
    r.max = parent.min + anchorMax * extent + anchoredPosition + size * (glm::vec2(1.0f) - pivot);
    // A span smaller than nothing collapses onto the pivot instead of turning inside out.
    for (int axis = 0; axis < 2; ++axis)
        if (r.max[axis] < r.min[axis]) {
            // Edges 10 and 4 with pivot 0.5 both become 7.
            const float at = r.min[axis] + (r.max[axis] - r.min[axis]) * pivot[axis];
            r.min[axis] = r.max[axis] = at;
        }
    return r;
}

glm::vec2 RectTransform::PreferredSize() const {
    glm::vec2 own = size;
    for (int axis = 0; axis < 2; ++axis)
        if (anchorMin[axis] != anchorMax[axis]) own[axis] = std::max(_rect.Size()[axis], 0.0f);
    return {preferred.x >= 0.0f ? preferred.x : own.x, preferred.y >= 0.0f ? preferred.y : own.y};
}

void RectTransform::AddHandler(PointerHandler* handler) {
    for (std::size_t i = 0; i < _handlerCount; ++i)
        if (_handlers[i] == handler) return;
    if (_handlerCount < kMaxHandlers) _handlers[_handlerCount++] = handler;
}

void RectTransform::RemoveHandler(PointerHandler* handler) {
    for (std::size_t i = 0; i < _handlerCount; ++i)
        if (_handlers[i] == handler) {
            // Closing the gap by shifting keeps the order in which the remaining handlers hear
            // events.
            for (std::size_t j = i + 1; j < _handlerCount; ++j)
                _handlers[j - 1] = _handlers[j];
            _handlers[--_handlerCount] = nullptr;
            return;
        }
}

void RectTransform::Unregister(const void* component) {
    // Comparing addresses means a component whose slot was since taken by another does not clear
    // the newer one.
    if (component == _graphic) _graphic = nullptr;
    if (component == _group) _group = nullptr;
    if (component == _mask) _mask = nullptr;
    if (component == _layout) _layout = nullptr;
    if (component == _scroll) _scroll = nullptr;
}

RectTransform& AddElement(SceneObject& parent, std::string name) {
    return parent.GetScene().CreateObject(std::move(name), &parent).AddComponent<RectTransform>();
}

RectTransform* RectOf(const SceneObject& object) {
    const auto components = object.Components();
    // The convention puts it first; the search is the fallback.
    if (!components.empty())
        if (auto* rect = dynamic_cast<RectTransform*>(components.front().get())) return rect;
    return object.GetComponent<RectTransform>();
}

} // namespace Engine
