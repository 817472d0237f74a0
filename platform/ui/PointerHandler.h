#pragma once
#include "platform/core/Component.h"

#include <glm/vec2.hpp>

namespace Engine {

// A pointer event as the canvas delivers it: where the pointer is (screen pixels and canvas
// units) and how far it moved since the last event, in canvas units.
struct PointerEvent {
    glm::vec2 screen{0.0f};
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    float deltaTime = 0.0f;
};

// What an element does with the pointer. The canvas gives a press to the top-most element that
// has handlers (the element hit, or its nearest ancestor with handlers), which then owns the
// pointer until it is released: it hears the down, every exit and re-entry of its rectangle, and
// the up wherever that happens; a click is an up inside. A drag past the threshold goes to the
// nearest element (from the pressed one upwards) whose handler accepts it, usually a scroll view:
// the pressed element then hears a cancel instead of its up.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    // A drag took the press away: by default the same as leaving the element.
    virtual void OnPointerCancel(const PointerEvent& e) { OnPointerExit(e); }
    // Whether a drag by `delta` (canvas units, since the press) belongs to this handler.
    virtual bool AcceptsDrag(const glm::vec2& /*delta*/) const { return false; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // A handler that is off ignores the pointer (the press still stops at its element).
    virtual bool HandlesPointer() const { return true; }
};

// A component that hears the pointer while it is enabled.
class PointerComponent : public Component, public PointerHandler {
public:
    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace Engine
