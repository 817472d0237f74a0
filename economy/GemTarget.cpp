/*
 * Finds the world point under the gem counter: the centre of its rectangle goes from canvas to
 * screen coordinates, and the camera helper turns that into a point at ground level. Nothing is
 * cached, so each call uses the present layout.
 */
#include "economy/GemTarget.h"

#include "movement/CameraHelper.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"

namespace Morvane {

void GemTarget::SetTransform(Engine::SceneObject* counter, Engine::UiCanvas* canvas) {
    _transform = counter;
    _canvas = canvas;
}

glm::vec3 GemTarget::GetWorldPosition() const {
    const Engine::SceneObject* counter = _transform.Get();
    const Engine::RectTransform* rect = counter ? counter->GetComponent<Engine::RectTransform>() : nullptr;
    const Engine::UiCanvas* canvas = _canvas.Get();
    const CameraHelper* helper = CameraHelper::Instance();
    if (!rect || !canvas || !helper) return glm::vec3(0.0f);
    // A minimum of (10, 20) and a size of (40, 20) give (30, 30).
    const glm::vec2 centre = rect->Rect().min + rect->Rect().Size() * 0.5f;
    return helper->GetWorldPosition(canvas->CanvasToScreen(centre), _verticalGroundLevel, 0.0f);
}

} // namespace Morvane
