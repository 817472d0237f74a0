#pragma once
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

// Clips the elements below it to its own rectangle, both drawn and for the pointer. The clip is the
// screen-aligned bounds of the drawn rectangle: inside a rotated parent it clips to the rotated
// rectangle's bounding box, not to its slanted edges.
class RectMask : public Component {
public:
    void OnCreated() override {
        if (RectTransform* rect = RectOf(Object())) rect->Register(this);
    }
    void OnDestroyed() override {
        if (RectTransform* rect = RectOf(Object())) rect->Unregister(this);
    }
};

} // namespace Engine
