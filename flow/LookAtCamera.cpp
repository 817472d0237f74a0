#include "flow/LookAtCamera.h"

#include "platform/core/SceneObject.h"

#include <glm/geometric.hpp>

namespace Morvane {

void LookAtCamera::OnUpdate() {
    const Engine::SceneObject* camera = _target.Get();
    if (!camera) return;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::vec3 direction = camera->Position() - Object().Position();
    // Straight above or below there is no rotation with world up as up; keep the last one.
    const glm::vec3 side = glm::cross(direction, up);
    if (glm::dot(side, side) < 1e-10f) return;
    Object().LookAt(camera->Position(), up);
}

} // namespace Morvane
