/*
 * Turns a plain shape description into Bullet shapes and keeps them matched to the object's scale.
 * BuildShape makes a primitive, wraps it in a compound when the center is off the origin, and ends
 * in ApplyScale; TopShape gives whichever of the two Bullet should see. The setters and the
 * destructor call the physics world while the collider is registered there, and otherwise a setter
 * just stores its value, to be used when the world adds the collider and builds its shape.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Scene.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cmath>

namespace Engine {

namespace {
// Floor for extents and scale factors, so a flat box or a zero scale still gives Bullet a volume.
constexpr float kMinExtent = 1e-4f;
// Upper limit of the margin; a box whose smallest half extent is under 0.4 gets a tenth of that
// extent instead.
constexpr float kBoxMargin = 0.04f;

// Drops the sign, so a mirrored scale of -2 stretches like 2; zero, NaN and infinity all become
// kMinExtent.
float Positive(float value) {
    return std::isfinite(value) ? std::max(std::abs(value), kMinExtent) : kMinExtent;
}
} // namespace

// Values are stored as given; BuildShape is where they are made positive.
ColliderShape ColliderShape::Box(const glm::vec3& size, const glm::vec3& center) {
    ColliderShape shape;
    shape.kind = Kind::Box;
    shape.size = size;
    shape.center = center;
    return shape;
}

ColliderShape ColliderShape::Sphere(float radius, const glm::vec3& center) {
    ColliderShape shape;
    shape.kind = Kind::Sphere;
    shape.radius = radius;
    shape.center = center;
    return shape;
}

ColliderShape ColliderShape::Capsule(float radius, float height, int axis, const glm::vec3& center) {
    ColliderShape shape;
    shape.kind = Kind::Capsule;
    shape.radius = radius;
    shape.height = height;
    shape.axis = axis;
    shape.center = center;
    return shape;
}

Collider::Collider() = default;

Collider::Collider(const ColliderShape& shape, bool isTrigger) : _shape(shape), _isTrigger(isTrigger) {}

// Forget, unlike Remove, queues no exit events and does not search the object's other components.
Collider::~Collider() {
    if (_world) _world->Forget(*this);
}

void Collider::SetShape(const ColliderShape& shape) {
    _shape = shape;
    if (_world) _world->ShapeChanged(*this);
}

void Collider::SetTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    if (_world) _world->TriggerChanged(*this);
}

void Collider::OnEnabled() {
    if (!_world) GetScene().Service<PhysicsWorld>().Add(*this);
}

void Collider::OnDisabled() {
    if (_world) _world->Remove(*this);
}

// Runs the exits that Remove queued; Remove has cleared _world by then, so the world is looked up
// through the scene.
void Collider::OnDestroyed() {
    // Still alive here: the other side of each overlap hears the exit with a valid collider.
    if (PhysicsWorld* world = GetScene().FindService<PhysicsWorld>()) world->DeliverExitsOf(*this);
}

void Collider::BuildShape() {
    const glm::vec3 scale = _scale;
    // The compound points at the old primitive without owning it, so it goes before the primitive
    // is replaced.
    _compound.reset();
    switch (_shape.kind) {
    case ColliderShape::Kind::Box: {
        const glm::vec3 half(Positive(_shape.size.x) * 0.5f, Positive(_shape.size.y) * 0.5f,
                             Positive(_shape.size.z) * 0.5f);
        auto box = std::make_unique<btBoxShape>(BulletMath::ToBt(half));
        // Bullet rounds box corners by the margin; keep it small against small boxes.
        box->setMargin(std::min(kBoxMargin, 0.1f * std::min({half.x, half.y, half.z})));
        _primitive = std::move(box);
        break;
    }
    case ColliderShape::Kind::Sphere:
        _primitive = std::make_unique<btSphereShape>(Positive(_shape.radius));
        break;
    case ColliderShape::Kind::Capsule: {
        const float radius = Positive(_shape.radius);
        // Bullet wants the distance between the cap centers: radius 0.5 and height 2 give 1, and a
        // height below the diameter gives 0, a ball.
        const float cylinder = std::max(0.0f, Positive(_shape.height) - 2.0f * radius);
        switch (_shape.axis) {
        case 0:
            _primitive = std::make_unique<btCapsuleShapeX>(radius, cylinder);
            break;
        case 2:
            _primitive = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            break;
        default:
            _primitive = std::make_unique<btCapsuleShape>(radius, cylinder);
            break;
        }
        break;
    }
    }
    if (_shape.center != glm::vec3(0.0f)) {
        _compound = std::make_unique<btCompoundShape>(false, 1);
        _compound->addChildShape(btTransform(btQuaternion::getIdentity(), BulletMath::ToBt(_shape.center)),
                                 _primitive.get());
    }
    _scale = glm::vec3(1.0f);
    ApplyScale(scale);
}

void Collider::ApplyScale(const glm::vec3& scale) {
    _scale = scale;
    const glm::vec3 s(Positive(scale.x), Positive(scale.y), Positive(scale.z));
    btVector3 scaling = BulletMath::ToBt(s);
    if (_shape.kind == ColliderShape::Kind::Sphere) {
        const float largest = std::max({s.x, s.y, s.z});
        scaling = btVector3(largest, largest, largest);
    } else if (_shape.kind == ColliderShape::Kind::Capsule) {
        const int axis = _shape.axis == 0 || _shape.axis == 2 ? _shape.axis : 1;
        // The modulo picks the two other axes: for axis 1 they are 2 and 0, so a scale of (2, 3,
        // 1) becomes (2, 3, 2).
        const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        scaling = btVector3(across, across, across);
        scaling[axis] = s[axis];
    }
    // Replaces the previous scaling rather than multiplying it, so repeated calls do not add up.
    _primitive->setLocalScaling(scaling);
    if (_compound) {
        // The offset scales with the object (mirroring included); the shape by its own rule.
        const btTransform child(btQuaternion::getIdentity(), BulletMath::ToBt(_shape.center * scale));
        _compound->updateChildTransform(0, child, true);
    }
}

// The pointer is good until the next BuildShape, after which the collision object must be given
// the new one.
btCollisionShape* Collider::TopShape() const {
    return _compound ? static_cast<btCollisionShape*>(_compound.get()) : _primitive.get();
}

} // namespace Engine
