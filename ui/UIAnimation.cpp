#include "ui/UIAnimation.h"

#include "platform/core/SceneObject.h"

namespace Morvane {

void UIAnimation::SetVisualObject(Engine::SceneObject* visual) {
    _visualObject = visual;
}

Engine::SceneObject& UIAnimation::VisualObject() const {
    if (Engine::SceneObject* visual = _visualObject.Get()) return *visual;
    return Object();
}

void UIAnimation::Show(const Completed& onCompleted) {
    if (onCompleted) onCompleted();
    VisualObject().SetActive(true);
}

void UIAnimation::Hide(const Completed& onCompleted) {
    if (onCompleted) onCompleted();
    VisualObject().SetActive(false);
}

void UIAnimation::HideInstantly() {
    VisualObject().SetActive(false);
}

void UIAnimation::ShowInstantly() {
    VisualObject().SetActive(true);
}

} // namespace Morvane
