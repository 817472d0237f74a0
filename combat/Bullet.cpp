#include "combat/Bullet.h"

#include "combat/Damageable.h"
#include "flow/WaitTime.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <glm/geometric.hpp>

namespace Morvane {

namespace {
// The Damageable of the body a collider belongs to: on the collider's own object, else on the
// object of the physics body it is the shape of.
Damageable* DamageableOf(const Engine::Collider& collider) {
    if (auto* found = collider.Object().GetComponent<Damageable>()) return found;
    if (const Engine::Rigidbody* body = collider.AttachedRigidbody())
        return body->Object().GetComponent<Damageable>();
    return nullptr;
}
} // namespace

void Bullet::SetWait(WaitTime* wait) {
    _wait = wait;
}

void Bullet::OnCreated() {
    if (!_wait) _wait = Object().GetComponent<WaitTime>();
}

void Bullet::Launch(const glm::vec3& position, const glm::vec3& direction, Damageable* disclude) {
    _disclude = disclude;
    Object().SetPosition(position);
    const float length = glm::length(direction);
    _direction = length > 0.0f ? direction / length : Object().Forward();
    if (WaitTime* wait = _wait.Get()) wait->Begin(_waitTime, [this] { Return(); });
    Object().LookAt(position + _direction);
    Damaged = false;
}

void Bullet::OnDisabled() {
    if (WaitTime* wait = _wait.Get()) wait->Stop();
}

void Bullet::OnUpdate() {
    Engine::SceneObject& object = Object();
    object.SetPosition(object.Position() + _direction * (_speed * DeltaTime()));
}

void Bullet::OnTriggerEnter(Engine::Collider& other) {
    if (Damaged) return;
    Damageable* target = DamageableOf(other);
    if (!target || target == _disclude.Get() || !target->CanDamage() || !target->Fighting) return;
    // Marked before the damage: the hit may end the fight, and the fight's end returns every
    // bullet; this one must not hit again from anything that runs meanwhile.
    Damaged = true;
    const glm::vec3 position = Object().Position();
    _onHit.Raise(*this, position);
    target->Damage(_damage, position);
    Return();
}

} // namespace Morvane
