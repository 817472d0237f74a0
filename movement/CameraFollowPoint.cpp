#include "movement/CameraFollowPoint.h"

#include "platform/core/SceneObject.h"

namespace Morvane {

Engine::SceneObject* CameraFollowPoint::Transform() const {
    return _transform ? _transform.Get() : &Object();
}

Engine::SceneObject* CameraFollowPoint::LookAt() const {
    if (Engine::SceneObject* look = _defaultLook.Get()) return look;
    return _lookAt.Get();
}

} // namespace Morvane
