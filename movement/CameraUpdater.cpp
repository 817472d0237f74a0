/*
 * Copies the target camera's field of view to the other camera in every late update, doing nothing
 * while either one is missing.
 */
#include "movement/CameraUpdater.h"

#include "platform/render/Camera.h"

namespace Morvane {

void CameraUpdater::SetThis(Engine::Camera* camera) {
    _this = camera;
}

void CameraUpdater::SetTarget(Engine::Camera* camera) {
    _target = camera;
}

void CameraUpdater::OnLateUpdate() {
    Engine::Camera* self = _this.Get();
    const Engine::Camera* target = _target.Get();
    if (self && target) self->SetFieldOfView(target->FieldOfView());
}

} // namespace Morvane
