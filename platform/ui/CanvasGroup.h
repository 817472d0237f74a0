#pragma once
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

// A group of interface elements: its alpha multiplies down the tree into every graphic below it;
// a group that is not interactable turns its elements' pointer handlers off, and one that does not
// block raycasts lets presses through to whatever is under it (its elements included). The pointer
// never looks at alpha: a faded-out group that still blocks keeps taking presses.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    void OnCreated() override {
        if (RectTransform* rect = RectOf(Object())) rect->Register(this);
    }
    void OnDestroyed() override {
        if (RectTransform* rect = RectOf(Object())) rect->Unregister(this);
    }
};

} // namespace Engine
