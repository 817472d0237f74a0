/*
 * Recomputes the position from the target on every update, without smoothing; a null target leaves
 * the object in place.
 */
#include "movement/FollowTransform.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Smoothing.h"

namespace Morvane {

void FollowTransform::OnUpdate() {
    const Engine::SceneObject* followed = target.Get();
    if (!followed) return;
    Object().SetPosition(followed->Position() - Engine::LookRotation(forward, up) * offset);
}

} // namespace Morvane
