/*
 * Adds a component to its element's pointer handlers while it is enabled; without a RectTransform
 * it does nothing.
 */
#include "platform/ui/PointerHandler.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

void PointerComponent::OnEnabled() {
    if (RectTransform* rect = RectOf(Object())) rect->AddHandler(this);
}

void PointerComponent::OnDisabled() {
    if (RectTransform* rect = RectOf(Object())) rect->RemoveHandler(this);
}

} // namespace Engine
