/*
 * Scales the spin by frame time, so its speed does not depend on frame rate.
 */
#include "flow/AutoRotate.h"

#include "platform/core/SceneObject.h"

namespace Morvane {

void AutoRotate::OnStart() {
    if (RunOnStart) Toggle(true);
}

void AutoRotate::OnUpdate() {
    if (isEnabled) Object().Rotate(glm::vec3(0.0f, 0.0f, 1.0f), RotateSpeed * DeltaTime());
}

} // namespace Morvane
