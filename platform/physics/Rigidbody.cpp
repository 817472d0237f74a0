/*
 * Holds a body's physics settings and hands them to its Bullet body while it belongs to a world.
 * Mass, drag, gravity and kinematic changes are stored first and then pushed, through
 * ApplySettings or the world, so changes made outside a world are kept. Forces and torques meet in
 * Push, which either gathers them in _force and _torque or changes the velocity at once. Code that
 * uses _body relies on _world being set, directly or through Dynamic().
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Scene.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>

namespace Engine {

namespace {
// Bullet treats a mass of zero as a static body, so SetMass(0) stores 0.0001 instead.
constexpr float kMinMass = 1e-4f;

bool RigidbodyFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Drag d loses about 1 - e^-d of the speed per second; Bullet's damping is that fraction.
float Damping(float drag) {
    // The setters keep drag at zero or above, so the result stays within 0 to 1; a drag of 0.05
    // gives about 0.049.
    return 1.0f - std::exp(-drag);
}
} // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // Runs before the members are destroyed, so _body still exists while the world lets go of it.
    if (_world) _world->Forget(*this);
}

void Rigidbody::SetMass(float mass) {
    // NaN and infinity fall back to 1, since std::max alone would let infinity through.
    _mass = std::isfinite(mass) ? std::max(mass, kMinMass) : 1.0f;
    if (_world) _world->UpdateMass(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (_kinematic == kinematic) return;
    _kinematic = kinematic;
    if (_world) _world->KinematicChanged(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (_useGravity == useGravity) return;
    _useGravity = useGravity;
    if (_world) ApplySettings();
}

void Rigidbody::SetDrag(float drag) {
    _drag = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
    if (_world) ApplySettings();
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
    if (_world) ApplySettings();
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    _maxAngularVelocity = std::isfinite(radiansPerSecond) ? std::max(radiansPerSecond, 0.0f) : 0.0f;
}

glm::vec3 Rigidbody::Velocity() const {
    // Inside a world Bullet's value wins, because contacts and gravity change it without updating
    // _velocity.
    return _world ? BulletMath::ToGlm(_body->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (!RigidbodyFinite(velocity)) return;
    _velocity = velocity;
    if (Dynamic()) {
        _body->setLinearVelocity(BulletMath::ToBt(velocity));
        _body->activate(true);
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return _world ? BulletMath::ToGlm(_body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
    if (!RigidbodyFinite(radiansPerSecond)) return;
    _angularVelocity = radiansPerSecond;
    if (Dynamic()) {
        _body->setAngularVelocity(BulletMath::ToBt(radiansPerSecond));
        _body->activate(true);
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    Push(force, mode, false);
}

void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) {
    // Push tests Dynamic() too, but only after the rotation below has already used _body.
    if (!Dynamic()) return;
    Push(BulletMath::ToGlm(_body->getWorldTransform().getBasis() * BulletMath::ToBt(force)), mode, false);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    Push(torque, mode, true);
}

void Rigidbody::AddRelativeTorque(const glm::vec3& torque, ForceMode mode) {
    if (!Dynamic()) return;
    Push(BulletMath::ToGlm(_body->getWorldTransform().getBasis() * BulletMath::ToBt(torque)), mode, true);
}

void Rigidbody::Push(const glm::vec3& amount, ForceMode mode, bool torque) {
    if (!Dynamic() || !RigidbodyFinite(amount)) return;
    const btVector3 v = BulletMath::ToBt(amount);
    switch (mode) {
    // Nothing reaches Bullet yet: the amounts add up, so several calls before a step act as their
    // sum.
    case ForceMode::Force:
        (torque ? _torque : _force) += amount;
        break;
    case ForceMode::Acceleration:
        // Torque is inertia times angular acceleration, so the inverse inertia is inverted back.
        // In the linear case a mass of 2 and an acceleration of 3 add a force of 6.
        if (torque)
            _torque += BulletMath::ToGlm(_body->getInvInertiaTensorWorld().inverse() * v);
        else
            _force += amount * _mass;
        break;
    case ForceMode::Impulse:
        if (torque)
            _body->applyTorqueImpulse(v);
        else
            _body->applyCentralImpulse(v);
        break;
    case ForceMode::VelocityChange:
        if (torque)
            _body->setAngularVelocity(_body->getAngularVelocity() + v);
        else
            _body->setLinearVelocity(_body->getLinearVelocity() + v);
        break;
    }
    // Bullet does not move a sleeping body, so without this a push could go unnoticed.
    _body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return _world && !_kinematic && !_body->isActive();
}

void Rigidbody::WakeUp() {
    if (Dynamic()) _body->activate(true);
}

void Rigidbody::OnEnabled() {
    if (!_world) GetScene().Service<PhysicsWorld>().Add(*this);
}

void Rigidbody::OnDisabled() {
    if (_world) _world->Remove(*this);
}

void Rigidbody::ApplySettings() {
    btRigidBody& body = *_body;
    body.setDamping(Damping(_drag), Damping(_angularDrag));
    if (_kinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet's ordinary state setter refuses to leave DISABLE_DEACTIVATION, so the state is
        // forced; otherwise a body that was once kinematic could never sleep again.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    // The world's gravity is handed out by the world, so opt out of Bullet's own bookkeeping.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const glm::vec3 gravity = _useGravity && !_kinematic ? _world->Gravity() : glm::vec3(0.0f);
    body.setGravity(BulletMath::ToBt(gravity));
}

} // namespace Engine
