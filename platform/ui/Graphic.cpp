/*
 * Registers each graphic with its object's rectangle on creation and unregisters it on
 * destruction, if one exists.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

void Graphic::OnCreated() {
    if (RectTransform* rect = RectOf(Object())) rect->Register(this);
}

void Graphic::OnDestroyed() {
    if (RectTransform* rect = RectOf(Object())) rect->Unregister(this);
}

} // namespace Engine
