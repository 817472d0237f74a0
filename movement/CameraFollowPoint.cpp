/*
 * Builds camera views as a view object and a look object side by side under one holder, and works
 * out on each call where a view stands and what it looks at, since the objects it refers to may be
 * gone.
 */
#include "movement/CameraFollowPoint.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <string>

namespace Morvane {

CameraFollowPoint& CameraFollowPoint::AddView(Engine::SceneObject& holder, const char* name, glm::vec3 local,
                                              glm::vec3 look, float fieldOfView) {
    Engine::Scene& scene = holder.GetScene();
    Engine::SceneObject& view = scene.CreateObject(name, &holder);
    view.SetLocalPosition(local);
    // The look target hangs under the holder, not under the view, so moving the view alone leaves
    // it in place.
    Engine::SceneObject& lookAt = scene.CreateObject(std::string(name) + "Look", &holder);
    lookAt.SetLocalPosition(look);
    auto& point = view.AddComponent<CameraFollowPoint>();
    point.SetBaseLookAt(&lookAt);
    point.SetFieldOfView(fieldOfView);
    return point;
}

Engine::SceneObject* CameraFollowPoint::Transform() const {
    return _transform ? _transform.Get() : &Object();
}

Engine::SceneObject* CameraFollowPoint::LookAt() const {
    if (Engine::SceneObject* look = _defaultLook.Get()) return look;
    return _lookAt.Get();
}

} // namespace Morvane
