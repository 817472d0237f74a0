#include "movement/CameraHelper.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

#include <cmath>

namespace Morvane {

namespace {
Engine::Camera* UiCameraBelow(const Engine::SceneObject* object) {
    if (!object) return nullptr;
    const Engine::SceneObject* holder = object->Find("UICamera");
    return holder ? holder->GetComponent<Engine::Camera>() : nullptr;
}
} // namespace

void CameraHelper::SetMainCamera(Engine::Camera* camera) {
    _mainCamera = camera;
}

void CameraHelper::SetUiCamera(Engine::Camera* camera) {
    uiCamera = camera;
}

void CameraHelper::OnCreated() {
    _instance = this;
    if (uiCamera) return;
    const Engine::Camera* main = _mainCamera.Get();
    if (!main) return;
    Engine::Camera* found = UiCameraBelow(&main->Object());
    if (!found) found = UiCameraBelow(main->Object().Parent());
    uiCamera = found;
}

glm::vec3 CameraHelper::GetScreenPosition(const glm::vec3& world) const {
    const Engine::Camera* camera = _mainCamera.Get();
    return camera ? camera->WorldToScreenPoint(world) : glm::vec3(0.0f);
}

glm::vec3 CameraHelper::GetUiScreenPosition(const glm::vec3& world) const {
    const Engine::Camera* camera = uiCamera.Get();
    return camera ? camera->WorldToScreenPoint(world) : glm::vec3(0.0f);
}

glm::vec3 CameraHelper::GetWorldPosition(const glm::vec2& screen, float verticalGroundLevel,
                                         float distanceFromGroundLevel) const {
    const Engine::Camera* camera = _mainCamera.Get();
    if (!camera) return {0.0f, verticalGroundLevel + distanceFromGroundLevel, 0.0f};
    const Engine::Ray ray = camera->ScreenPointToRay(screen);
    const glm::vec3 o = ray.origin;
    const glm::vec3 v = ray.direction;
    // Where the ray's line crosses the ground level. For a camera above the ground this is the
    // distance down to it carried across by the tangent of the ray's angle from straight down, in
    // the x-y and z-y planes; a ray pointing up crosses it behind the camera.
    float x = o.x;
    float z = o.z;
    if (std::abs(v.y) > 1e-6f) {
        const float along = (verticalGroundLevel - o.y) / v.y;
        x += v.x * along;
        z += v.z * along;
    }
    return {x, verticalGroundLevel + distanceFromGroundLevel, z};
}

} // namespace Morvane
