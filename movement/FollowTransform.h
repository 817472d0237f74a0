#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>

namespace Engine {
class SceneObject;
}

namespace Morvane {

// Stands `offset` away from a target, measured in the frame that looks along `forward` with `up`
// as up: position = target - R x offset. Its own rotation is left alone. Configured by setting the
// fields (the boss ejection makes one at run time and points the camera at it).
class FollowTransform : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> target;
    glm::vec3 offset{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};

    void OnUpdate() override;
};

} // namespace Morvane
