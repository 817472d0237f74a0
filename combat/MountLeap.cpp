/*
 * Moves a body along a timed arc in world space, then holds it at the landing point until End
 * restores its local position.
 */
#include "combat/MountLeap.h"

#include "platform/core/SceneObject.h"

#include <algorithm>

namespace Morvane {

void MountLeap::Begin(Engine::SceneObject& body, const glm::vec3& landing, float seconds) {
    // Ends a leap still under way first, so a body leaping again has its true resting place saved,
    // not a point in mid-air.
    End();
    _body = &body;
    _rest = body.LocalPosition();
    _from = body.Position();
    _to = landing;
    // The floor keeps the division in OnUpdate away from zero.
    _seconds = std::max(seconds, 0.05f);
    _elapsed = 0.0f;
}

void MountLeap::End() {
    if (Engine::SceneObject* body = _body.Get()) body->SetLocalPosition(_rest);
    _body = nullptr;
}

void MountLeap::OnUpdate() {
    Engine::SceneObject* body = _body.Get();
    if (!body) return;
    _elapsed += DeltaTime();
    const float t = std::min(_elapsed / _seconds, 1.0f);
    // Eased along the way, an arc upward: quick off the ground, settling as it lands.
    const float along = t * t * (3.0f - 2.0f * t);
    // Zero at both ends and highest halfway: t = 0.5 lifts the body 2 units, t = 0.25 lifts it
    // 1.5.
    const glm::vec3 up(0.0f, 4.0f * HEIGHT * t * (1.0f - t), 0.0f);
    body->SetPosition(_from + (_to - _from) * along + up);
}

} // namespace Morvane
