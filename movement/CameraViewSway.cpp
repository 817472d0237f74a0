#include "movement/CameraViewSway.h"

#include "movement/CameraFollowPoint.h"
#include "movement/DefaultCamera.h"
#include "movement/Followable.h"
#include "movement/Mover.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void CameraViewSway::Add(CameraFollowPoint& view, float share) {
    if (share == 0.0f) return;
    for (Engine::SceneObject* object : {view.Transform(), view.LookAt()})
        if (object) _swayed.push_back({object, object->LocalPosition(), share});
}

void CameraViewSway::OnUpdate() {
    // The rider the camera films; with none the views stay on the centre line.
    const DefaultCamera* camera = DefaultCamera::Instance();
    const Followable* followable = camera ? camera->CharacterFollowable() : nullptr;
    const Mover* mover = followable ? followable->GetMover() : nullptr;
    Place(mover ? mover->SideDistance : 0.0f);
}

void CameraViewSway::Place(float steered) {
    // Steering is measured toward the rider's left, the views' x toward the path's right.
    for (const Swayed& swayed : _swayed)
        if (Engine::SceneObject* object = swayed.object.Get())
            object->SetLocalPosition(swayed.rest + glm::vec3(-steered * swayed.share, 0.0f, 0.0f));
}

} // namespace Morvane
