#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>

class btRigidBody;

namespace Engine {

class PhysicsWorld;
class Collider;

// How AddForce / AddTorque act.
//  - Force: a push in newtons (newton-metres) that acts over the next physics step, i.e. the next
//    frame's scaled time; calling it every frame gives a steady acceleration of force / mass.
//  - Acceleration: as Force, ignoring mass.
//  - Impulse: an instant change of momentum; velocity changes by impulse / mass at once.
//  - VelocityChange: an instant change of velocity, ignoring mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A physics body for its object. A dynamic body (the default) is moved by gravity, forces and
// contacts and, after each physics step, places its object; moving the object from code
// teleports the body. A kinematic body follows its object (swept smoothly over the step, so it
// pushes dynamic bodies) and ignores gravity and forces.
//
// Its shape is the first Collider on the same object; without one it still moves but touches
// nothing. Settings may be changed at any time; while the body is out of the world (object
// inactive, component disabled) they are kept and applied when it comes back.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return _mass; }
    void SetMass(float mass); // kept above a tiny minimum
    bool IsKinematic() const { return _kinematic; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    // Linear and angular drag: the fraction of speed lost per second is about 1 - e^-drag.
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    // Spin is capped to keep tumbling bodies stable (radians per second).
    float MaxAngularVelocity() const { return _maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);

    // World-space velocity (units per second) and angular velocity (radians per second).
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& radiansPerSecond);

    // World-space push at the centre of mass; ignored by kinematic bodies and bodies out of the
    // world.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // A push given in the body's own axes.
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    bool IsRegistered() const { return _world != nullptr; }
    bool IsSleeping() const;
    void WakeUp();

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PhysicsWorld;

    bool Dynamic() const { return _world && !_kinematic; }
    // Pushes mass, flags, gravity and drag into the Bullet body.
    void ApplySettings();
    void Push(const glm::vec3& amount, ForceMode mode, bool torque);

    float _mass = 1.0f;
    bool _kinematic = false;
    bool _useGravity = true;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    float _maxAngularVelocity = 7.0f;
    glm::vec3 _velocity{0.0f}; // kept while out of the world
    glm::vec3 _angularVelocity{0.0f};

    // Pushes of mode Force, gathered until the next step.
    glm::vec3 _force{0.0f};
    glm::vec3 _torque{0.0f};

    PhysicsWorld* _world = nullptr;
    Ref<Collider> _collider; // the collider whose shape the body uses
    std::unique_ptr<btRigidBody> _body;

    // Kinematic sweep of the coming step, and the pose a dynamic body last gave its object.
    glm::vec3 _fromPosition{0.0f};
    glm::quat _fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _toPosition{0.0f};
    glm::quat _toRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool _placed = false; // the object's pose has been read once since the body entered the world
    glm::vec3 _writtenPosition{0.0f};
    glm::quat _writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _scale{1.0f};
};

} // namespace Engine
