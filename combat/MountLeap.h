#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>

namespace Engine {
class SceneObject;
}

namespace Morvane {

// The rider's leap onto a monster it has tamed: its body (the rider on its mount, a visual child
// of the rider) rises in an arc and lands where the monster stands over the wait before the tamed
// monster becomes the mount, so the rider no longer pops onto its new mount. Only the body moves:
// the rider's colliders stay where the fight left them, so nothing is picked up or hit on the way.
class MountLeap : public Engine::Component {
public:
    static constexpr float HEIGHT = 2.0f; // the arc's top above the straight line

    // Leaps `body` from where it is to `landing` (a world point) in `seconds`.
    void Begin(Engine::SceneObject& body, const glm::vec3& landing, float seconds);
    // Puts the body back in its place on its rider (the rider's copy may go back to its pool next).
    void End();
    bool Leaping() const { return _body.Get() != nullptr; }

    void OnUpdate() override;
    void OnDisabled() override { End(); }

private:
    Engine::Ref<Engine::SceneObject> _body;
    glm::vec3 _rest{0.0f};
    glm::vec3 _from{0.0f};
    glm::vec3 _to{0.0f};
    float _seconds = 1.0f;
    float _elapsed = 0.0f;
};

} // namespace Morvane
