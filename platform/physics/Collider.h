#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>

class btCollisionShape;
class btCompoundShape;
class btCollisionObject;

namespace Engine {

class PhysicsWorld;
class Rigidbody;

// The volume of a collider in its object's space: a box (center, full size), a sphere (center,
// radius) or a capsule (center, radius, total height including both caps, along local axis 0 = X,
// 1 = Y, 2 = Z). The object's world scale stretches it: a sphere by the largest scale component,
// a capsule's radius by the larger of its two cross-axis components.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int axis = 1;

    static ColliderShape Box(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f));
    static ColliderShape Sphere(float radius, const glm::vec3& center = glm::vec3(0.0f));
    static ColliderShape Capsule(float radius, float height, int axis = 1,
                                 const glm::vec3& center = glm::vec3(0.0f));
};

// A collision volume that follows its object. It takes part in the scene's physics world (made on
// demand, Scene::Service<PhysicsWorld>) while it is active and enabled, on its object's layer.
//
// A trigger never pushes anything: when it starts or stops overlapping another collider, every
// enabled component of both objects gets OnTriggerEnter / OnTriggerExit with the other collider.
// Any two colliders can meet this way, with or without physics bodies. A collider that leaves the
// world while overlapping (disabled, deactivated, destroyed) reports the exit too: see
// PhysicsWorld for when.
//
// With a Rigidbody on the same object the collider is that body's shape; without one it is a
// fixed volume that is moved to its object's pose before every physics step. Colliders on child
// objects of a body stay volumes of their own (they follow, they do not add to the body).
class Collider : public Component {
public:
    Collider();
    explicit Collider(const ColliderShape& shape, bool isTrigger = false);
    ~Collider() override;

    const ColliderShape& Shape() const { return _shape; }
    // Takes effect at once; the overlaps the collider is in are re-tested at the next step.
    void SetShape(const ColliderShape& shape);
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);

    // The body this collider is the shape of, if any.
    Rigidbody* AttachedRigidbody() const { return _body.Get(); }
    // In a physics world now (active, enabled, not destroyed).
    bool IsRegistered() const { return _world != nullptr; }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    friend class PhysicsWorld;

    void BuildShape();
    // Applies the object's world scale to the shape; the caller refreshes bounds and mass.
    void ApplyScale(const glm::vec3& scale);
    btCollisionShape* TopShape() const;

    ColliderShape _shape;
    bool _isTrigger = false;

    PhysicsWorld* _world = nullptr; // set while registered; the world outlives every collider
    Ref<Rigidbody> _body;           // the body this collider is bound to

    std::unique_ptr<btCollisionShape> _primitive;
    std::unique_ptr<btCompoundShape> _compound; // only when the center is off the object's origin
    std::unique_ptr<btCollisionObject> _fixed;  // the collision object used without a body

    // The pose last given to the fixed object, so unmoved colliders cost nothing.
    bool _synced = false;
    glm::vec3 _syncedPosition{0.0f};
    glm::quat _syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _scale{1.0f};
};

} // namespace Engine
