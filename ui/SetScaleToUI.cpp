/*
 * Both scale and position come from the rectangle's current height: with 0.9 and height 200, scale
 * 180 and y -90.
 */
#include "ui/SetScaleToUI.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Morvane {

void SetScaleToUI::Apply() {
    const Engine::RectTransform* rect = _rectTransform.Get();
    if (!rect) return;
    const float s = _percentageFromCorners * rect->Rect().Size().y;
    Object().SetLocalScale(glm::vec3(s));
    Object().SetLocalPosition({0.0f, -0.5f * s, -130.0f});
}

} // namespace Morvane
