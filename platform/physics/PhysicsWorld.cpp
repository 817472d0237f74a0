/*
 * Keeps a Bullet world in step with a scene: object poses go in before a step, body poses and
 * trigger events come out after it. Simulate, run from the scene's BeforeTicks event, syncs
 * colliders and bodies, runs the substeps, writes dynamic poses back, then compares the touching
 * pairs with the previous ones and dispatches the differences as enters and exits. A registered
 * collider is present either as a fixed collision object of its own or as the shape of a body, and
 * the registration code moves it between the two. Exits caused by leaving the world join the same
 * queue.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/BulletAllocator.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>

namespace Engine {

using BulletMath::ToBt;
using BulletMath::ToGlm;

namespace {
// What a Bullet object's user pointer names.
constexpr int kOwnerNone = 0;
constexpr int kOwnerCollider = 1;  // a collider without a body
constexpr int kOwnerRigidbody = 2; // a body; its shape, if any, belongs to its collider

// Every bit set, used as both group and mask, so the broadphase lets any two volumes meet; layers
// filter the queries and not the simulation.
constexpr int kAllGroups = -1;
// Also turns an infinite maxDistance into a finite end point for the ray.
constexpr float kMaxRayLength = 100000.0f;
constexpr float kSleepSpeed = 0.1f; // below this (linear and angular) a body may fall asleep

// Wraps the layer into 0 to 31 so the shift stays defined: layer 33 gives bit 1 and layer -1 gives
// bit 31.
std::uint32_t LayerBit(int layer) {
    return 1u << (static_cast<unsigned>(layer) & 31u);
}

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::uint32_t IndexOf(const Collider& collider) {
    return collider.HandleId().index;
}

// A pair key holds the smaller collider index in its high half and the larger in its low half, so
// 3 and 7 make (3 << 32) | 7, and either half may match.
bool Involves(std::uint64_t key, std::uint32_t index) {
    return static_cast<std::uint32_t>(key >> 32) == index || static_cast<std::uint32_t>(key) == index;
}

// Holds for every body in _bodies: the user pointer is set before AddBody and cleared only after
// RemoveBody.
Rigidbody& OwnerOf(const btRigidBody* body) {
    return *static_cast<Rigidbody*>(body->getUserPointer());
}

// A root object has depth 0, its child 1; PlaceDynamicObjects sorts by this.
int Depth(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* o = object.Parent(); o; o = o->Parent())
        ++depth;
    return depth;
}
} // namespace

// The user index has to be read first, because the user pointer names a Collider in one case and a
// Rigidbody in the other. The result is null for a body without a shape and for an object that has
// no owner, such as the query sphere, so callers must test it.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object) {
    switch (object->getUserIndex()) {
    case kOwnerCollider:
        return static_cast<Collider*>(object->getUserPointer());
    case kOwnerRigidbody:
        return static_cast<Rigidbody*>(object->getUserPointer())->_collider.Get();
    default:
        return nullptr;
    }
}

namespace {
// The null test comes first: shapeless bodies and the query object have no collider and so match
// no query.
bool Accepts(Collider* collider, std::uint32_t layerMask, bool includeTriggers) {
    if (!collider || (collider->IsTrigger() && !includeTriggers)) return false;
    return (layerMask & LayerBit(collider->Object().Layer())) != 0;
}
} // namespace

// Query callbacks filter in the broadphase, before any shape test.
struct PhysicsWorld::RayFilter : btCollisionWorld::ClosestRayResultCallback {
    RayFilter(const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), layerMask(mask), includeTriggers(triggers) {}
    // Replaces Bullet's own group and mask test. A collider refused here is not tested against the
    // ray at all, so it cannot hide an accepted one behind it.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return Accepts(ColliderOf(object), layerMask, includeTriggers);
    }
    std::uint32_t layerMask;
    bool includeTriggers;
};

// Gathers the distinct colliders that touch the query object into the caller's vector, which must
// outlive the collector because it is held by reference.
struct PhysicsWorld::OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(std::vector<Collider*>& found, const btCollisionObject* query, std::uint32_t mask,
                     bool triggers)
        : out(found), self(query), layerMask(mask), includeTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != self && Accepts(ColliderOf(object), layerMask, includeTriggers);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet also reports points of shapes that are merely close; a positive distance means a
        // gap, zero or less means touching.
        if (point.getDistance() > 0) return 0;
        // Bullet may hand over the query object on either side, so the other side is picked by
        // comparison. Several points can name the same collider, hence the search before it is
        // added.
        const btCollisionObject* other =
            a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
        Collider* collider = ColliderOf(other);
        if (collider && std::find(out.begin(), out.end(), collider) == out.end()) out.push_back(collider);
        return 0;
    }
    std::vector<Collider*>& out;
    const btCollisionObject* self;
    std::uint32_t layerMask;
    bool includeTriggers;
};

// The comma expression installs the allocator while _scene is being initialized. Members are
// initialized in the order of their declaration, so _scene must stay declared ahead of the Bullet
// members, or Bullet would allocate before its functions are replaced.
PhysicsWorld::PhysicsWorld(Scene& scene)
    : _scene((BulletAllocator::Install(), scene)),
      _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get())),
      _noShape(std::make_unique<btEmptyShape>()), _querySphere(std::make_unique<btSphereShape>(1.0f)),
      _queryObject(std::make_unique<btCollisionObject>()) {
    _world->setGravity(ToBt(_gravity));
    // Unmoved fixed colliders sleep and keep their bounds; moved ones are refreshed by hand.
    _world->setForceUpdateAllAabbs(false);
    // This object is never added to the world; OverlapSphere moves and resizes it for each query.
    _queryObject->setCollisionShape(_querySphere.get());
    _bodies.reserve(64);
    _placeOrder.reserve(64);
    _pairs.reserve(256);
    _nextPairs.reserve(256);
    _calls.reserve(128);
    // The scene's events are destroyed before its services, so this is never removed.
    _scene.BeforeTicks().Add([this] { Simulate(_scene.GetTime().DeltaTime()); }, this);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    // A NaN or infinite component would spread into the velocity of the bodies, so such a vector
    // is ignored and the old gravity stays.
    if (!Finite(gravity)) return;
    _gravity = gravity;
    _world->setGravity(ToBt(gravity));
    // Bullet's setGravity writes the world's gravity into bodies as well, so each body puts its
    // own settings back afterwards.
    for (btRigidBody* body : _bodies)
        OwnerOf(body).ApplySettings();
}

// --- registration

void PhysicsWorld::Add(Collider& collider) {
    collider._world = this;
    ++_colliderCount;
    SceneObject& object = collider.Object();
    // Set before BuildShape, which finishes by applying the stored scale to the new shape.
    collider._scale = object.LossyScale();
    collider.BuildShape();
    // A body takes the collider only if it is registered here and still has no shape. A second
    // collider on the same object therefore becomes a fixed volume of its own.
    Rigidbody* body = object.GetComponent<Rigidbody>();
    if (body && body->_world == this && !body->_collider)
        Bind(*body, collider);
    else
        AddFixed(collider);
}

// Exits are queued here, not run: they arrive with the next Dispatch, or earlier through
// DeliverExitsOf. If a dispatch is already under way, its loop reaches them before it ends.
void PhysicsWorld::Remove(Collider& collider) {
    LeavePairs(collider, true);
    if (Rigidbody* body = collider._body.Get()) {
        Unbind(*body);
        // Another collider of the object, if any, becomes the body's shape.
        for (const auto& component : body->Object().Components())
            if (auto* other = dynamic_cast<Collider*>(component.get());
                other && other != &collider && other->_world == this && !other->_body) {
                // Until now this collider was in the world as a fixed volume; it has to leave
                // first, or it would be there twice.
                RemoveFixed(*other);
                Bind(*body, *other);
                break;
            }
    } else {
        RemoveFixed(collider);
    }
    collider._world = nullptr;
    --_colliderCount;
}

// Brings a body into the world at its object's pose and, if the object already has a registered
// collider, makes that the body's shape. Collider and body can register in either order: whichever
// comes second makes the connection.
void PhysicsWorld::Add(Rigidbody& body) {
    body._world = this;
    // The Bullet body survives Remove and is reused, which is why its owner, shape, flags and pose
    // are all set again below.
    if (!body._body) {
        btRigidBody::btRigidBodyConstructionInfo info(body._mass, nullptr, _noShape.get());
        body._body = std::make_unique<btRigidBody>(info);
        body._body->setSleepingThresholds(kSleepSpeed, kSleepSpeed);
    }
    btRigidBody& bt = *body._body;
    bt.setUserPointer(&body);
    bt.setUserIndex(kOwnerRigidbody);
    bt.setCollisionShape(_noShape.get());
    bt.setCollisionFlags(0);
    SceneObject& object = body.Object();
    body._scale = object.LossyScale();
    const btTransform pose = ToBt(object.Position(), object.Rotation());
    bt.setWorldTransform(pose);
    bt.setInterpolationWorldTransform(pose);
    // All remembered poses start out equal, so the first step sees neither a kinematic sweep nor a
    // move made from code.
    body._fromPosition = body._toPosition = body._writtenPosition = object.Position();
    body._fromRotation = body._toRotation = body._writtenRotation = object.Rotation();
    body._placed = true;
    body._force = body._torque = glm::vec3(0.0f);

    Collider* shape = nullptr;
    for (const auto& component : object.Components())
        if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->_world == this && !c->_body) {
            shape = c;
            break;
        }
    if (shape) {
        // The collider's fixed object leaves the world before the same shape comes back as the
        // body's.
        RemoveFixed(*shape);
        shape->_body = &body;
        body._collider = shape;
        shape->ApplyScale(body._scale);
        bt.setCollisionShape(shape->TopShape());
        if (shape->_isTrigger) bt.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    // Needs the final shape, since the inertia is computed from it, and comes before AddBody
    // because Bullet files a body as static or dynamic by its mass when it is added.
    UpdateMass(body);
    // Remove stored these velocities, so a body that is switched off and on again goes on moving
    // as before.
    if (!body._kinematic) {
        bt.setLinearVelocity(ToBt(body._velocity));
        bt.setAngularVelocity(ToBt(body._angularVelocity));
    }
    AddBody(body);
}

// Saves the velocities for a later Add, but drops the forces gathered so far.
void PhysicsWorld::Remove(Rigidbody& body) {
    btRigidBody& bt = *body._body;
    body._velocity = ToGlm(bt.getLinearVelocity());
    body._angularVelocity = ToGlm(bt.getAngularVelocity());
    Collider* collider = body._collider.Get();
    RemoveBody(body);
    bt.setUserPointer(nullptr);
    bt.setUserIndex(kOwnerNone);
    bt.setCollisionShape(_noShape.get());
    body._collider = nullptr;
    body._world = nullptr;
    body._force = body._torque = glm::vec3(0.0f);
    // The collider stays in the world as a fixed volume. Its trigger pairs are left alone, so an
    // overlap that still holds at the next step gives neither an exit nor a new enter.
    if (collider) {
        collider->_body = nullptr;
        AddFixed(*collider);
    }
}

// Makes an already built collider the body's shape. The collider must not be in the world as a
// fixed object at this point. The body leaves the world and comes back around the change, because
// its group, its mass and Bullet's cached pairs all depend on the shape.
void PhysicsWorld::Bind(Rigidbody& body, Collider& collider) {
    btRigidBody& bt = *body._body;
    RemoveBody(body);
    collider._body = &body;
    body._collider = &collider;
    collider.ApplyScale(body._scale);
    bt.setCollisionShape(collider.TopShape());
    bt.setCollisionFlags(collider._isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
    UpdateMass(body);
    AddBody(body);
}

// Leaves the body in the world without a shape. The collider is not put back as a fixed volume;
// callers use this when it is leaving the world.
void PhysicsWorld::Unbind(Rigidbody& body) {
    btRigidBody& bt = *body._body;
    RemoveBody(body);
    if (Collider* collider = body._collider.Get()) collider->_body = nullptr;
    body._collider = nullptr;
    bt.setCollisionShape(_noShape.get());
    bt.setCollisionFlags(0);
    UpdateMass(body);
    AddBody(body);
}

// Expects a built shape. The collision object is made once and reused on later registrations.
void PhysicsWorld::AddFixed(Collider& collider) {
    if (!collider._fixed) collider._fixed = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *collider._fixed;
    object.setCollisionShape(collider.TopShape());
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (collider._isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    object.setUserPointer(&collider);
    object.setUserIndex(kOwnerCollider);
    SceneObject& owner = collider.Object();
    collider._syncedPosition = owner.Position();
    collider._syncedRotation = owner.Rotation();
    // The object may have been rescaled since the shape was last scaled, for instance while the
    // collider belonged to a body.
    const glm::vec3 scale = owner.LossyScale();
    if (scale != collider._scale) collider.ApplyScale(scale);
    const btTransform pose = ToBt(collider._syncedPosition, collider._syncedRotation);
    object.setWorldTransform(pose);
    object.setInterpolationWorldTransform(pose);
    collider._synced = false; // awake for its first step, so its overlaps are found
    object.forceActivationState(ACTIVE_TAG);
    // With the full masks two static objects may pair up, which a trigger without a body needs in
    // order to meet another fixed collider.
    _world->addCollisionObject(&object, kAllGroups, kAllGroups);
}

// Requires that AddFixed or Forget put the object into the world. The object itself is kept, but
// with no owner, so ColliderOf gives null for it.
void PhysicsWorld::RemoveFixed(Collider& collider) {
    btCollisionObject& object = *collider._fixed;
    _world->removeCollisionObject(&object);
    object.setUserPointer(nullptr);
    object.setUserIndex(kOwnerNone);
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    btRigidBody* bt = body._body.get();
    // A body without a shape meets nothing.
    const int group = body._collider ? kAllGroups : 0;
    _world->addRigidBody(bt, group, group);
    // The sync and substep loops walk this list, so it must change together with Bullet's own;
    // re-adding a body moves it to the end.
    _bodies.push_back(bt);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    btRigidBody* bt = body._body.get();
    _world->removeRigidBody(bt);
    std::erase(_bodies, bt);
}

// Expects the body to be out of the world or about to be added whenever its kinematic state
// changes, since Bullet sorts bodies by mass only on adding.
void PhysicsWorld::UpdateMass(Rigidbody& body) {
    btRigidBody& bt = *body._body;
    if (body._kinematic) {
        // Zero mass makes the body immovable for the solver; its pose then comes from Substep
        // alone.
        bt.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        if (Collider* collider = body._collider.Get()) {
            collider->TopShape()->calculateLocalInertia(body._mass, inertia);
        } else {
            // Without a shape there is nothing to compute inertia from, and zero would keep torque
            // from turning the body. The formula is 2/5 of mass times radius squared: a mass of 10
            // gives 0.4 * 10 * 0.25 = 1 on each axis.
            const float solidBall = 0.4f * body._mass * 0.25f; // a ball of radius 0.5
            inertia.setValue(solidBall, solidBall, solidBall);
        }
        bt.setMassProps(body._mass, inertia);
    }
    // The world-space inertia is derived from the values just set and has to follow them.
    bt.updateInertiaTensor();
    body.ApplySettings();
}

void PhysicsWorld::KinematicChanged(Rigidbody& body) {
    RemoveBody(body);
    btRigidBody& bt = *body._body;
    // Whichever way it switches, it starts from rest where its object is.
    bt.setLinearVelocity(btVector3(0, 0, 0));
    bt.setAngularVelocity(btVector3(0, 0, 0));
    body._force = body._torque = glm::vec3(0.0f);
    // Makes the next SyncBody take the object's current pose: a kinematic body then starts without
    // a sweep, and a dynamic one is put where the object is.
    body._placed = false;
    UpdateMass(body);
    AddBody(body);
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
    if (Rigidbody* body = collider._body.Get()) {
        // BuildShape frees the old shape, so the body stays out of the world until it points at
        // the new one.
        RemoveBody(*body);
        collider.BuildShape();
        body->_body->setCollisionShape(collider.TopShape());
        UpdateMass(*body);
        AddBody(*body);
    } else {
        // Bullet keeps per-pair algorithms made for the old shape: leave and come back.
        RemoveFixed(collider);
        collider.BuildShape();
        AddFixed(collider);
    }
}

// The flag changes in place, without leaving the world. The volume is then woken, because pairs in
// which both sides sleep are not tested again and a change of role would go unnoticed.
void PhysicsWorld::TriggerChanged(Collider& collider) {
    Rigidbody* body = collider._body.Get();
    btCollisionObject& object = body ? *body->_body : *collider._fixed;
    int flags = object.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (collider._isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    if (body)
        body->WakeUp();
    else
        collider._synced = false;
}

// Does the work of Remove without queuing exits and without looking for another collider to give
// the body.
void PhysicsWorld::Forget(Collider& collider) {
    // Called from a destructor: the collider's object may be half torn down, so touch only Bullet.
    LeavePairs(collider, false);
    if (Rigidbody* body = collider._body.Get()) {
        Unbind(*body);
    } else {
        RemoveFixed(collider);
    }
    collider._world = nullptr;
    --_colliderCount;
}

// Puts the collider back by hand with the pose Bullet last held, because AddFixed would ask the
// scene object for its position, rotation and scale.
void PhysicsWorld::Forget(Rigidbody& body) {
    Collider* collider = body._collider.Get();
    btRigidBody& bt = *body._body;
    const btTransform pose = bt.getWorldTransform();
    RemoveBody(body);
    bt.setUserPointer(nullptr);
    bt.setUserIndex(kOwnerNone);
    bt.setCollisionShape(_noShape.get());
    body._collider = nullptr;
    body._world = nullptr;
    if (collider) {
        collider->_body = nullptr;
        if (!collider->_fixed) collider->_fixed = std::make_unique<btCollisionObject>();
        btCollisionObject& object = *collider->_fixed;
        object.setCollisionShape(collider->TopShape());
        object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                 (collider->_isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        object.setUserPointer(collider);
        object.setUserIndex(kOwnerCollider);
        object.setWorldTransform(pose);
        collider->_synced = false;
        _world->addCollisionObject(&object, kAllGroups, kAllGroups);
    }
}

// --- trigger bookkeeping

void PhysicsWorld::LeavePairs(Collider& collider, bool report) {
    // With report set, each pair of this collider turns into a queued exit or cancels its waiting
    // enter; without it the pairs just vanish.
    const std::uint32_t index = IndexOf(collider);
    for (const Pair& pair : _pairs) {
        if (!Involves(pair.key, index) || !report) continue;
        // An enter not yet delivered is withdrawn instead: that pair never happened.
        bool withdrawn = false;
        // Entries before the cursor have been handled by the running dispatch, so only later ones
        // can still be withdrawn.
        for (std::size_t k = _callCursor; k < _calls.size(); ++k) {
            TriggerCall& call = _calls[k];
            if (call.key == pair.key && !call.dropped && call.enter) {
                call.dropped = true;
                withdrawn = true;
                break;
            }
        }
        if (!withdrawn) _calls.push_back({pair.key, pair.a, pair.b, false, false});
    }
    std::erase_if(_pairs, [index](const Pair& pair) { return Involves(pair.key, index); });
}

// Runs the queued exits of one collider at once instead of waiting for Dispatch, while both sides
// can still be reached. Enters are left in the queue.
void PhysicsWorld::DeliverExitsOf(Collider& collider) {
    const std::uint32_t index = IndexOf(collider);
    // By index: the calls may queue more.
    for (std::size_t k = 0; k < _calls.size(); ++k) {
        if (_calls[k].dropped || _calls[k].enter || !Involves(_calls[k].key, index)) continue;
        // Marked before the calls, so neither a nested delivery nor Dispatch runs this exit a
        // second time.
        _calls[k].dropped = true;
        const Ref<Collider> a = _calls[k].a;
        const Ref<Collider> b = _calls[k].b;
        if (Collider* ca = a.Get(); ca && b) Deliver(*ca, *b.Get(), false);
        // Both handles are looked up again, as the first call may have destroyed either collider.
        if (Collider* cb = b.Get(); cb && a) Deliver(*cb, *a.Get(), false);
    }
}

// Builds the sorted list of touching pairs from Bullet's contact manifolds, compares it with the
// list of the previous step, and queues one call per difference. A pair present in both lists
// queues nothing.
void PhysicsWorld::FindTriggerPairs() {
    _nextPairs.clear();
    const int count = _dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = _dispatcher->getManifoldByIndexInternal(i);
        Collider* a = ColliderOf(manifold->getBody0());
        Collider* b = ColliderOf(manifold->getBody1());
        // At least one side must be a trigger; contacts between two solid colliders raise no
        // events.
        if (!a || !b || (!a->_isTrigger && !b->_isTrigger)) continue;
        // A manifold can exist for shapes that are only near each other, so one point at zero
        // distance or deeper is required.
        bool touching = false;
        for (int p = 0; p < manifold->getNumContacts() && !touching; ++p)
            touching = manifold->getContactPoint(p).getDistance() <= 0.0f;
        if (!touching) continue;
        std::uint32_t ia = IndexOf(*a);
        std::uint32_t ib = IndexOf(*b);
        // Bullet gives the two sides in no fixed order; putting the smaller index first makes the
        // key the same at each step. Indices 12 and 5 are swapped, so 5 lands in the high half.
        if (ib < ia) {
            std::swap(a, b);
            std::swap(ia, ib);
        }
        _nextPairs.push_back({(static_cast<std::uint64_t>(ia) << 32) | ib, a, b});
    }
    const auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
    std::sort(_nextPairs.begin(), _nextPairs.end(), byKey);
    // A compound shape can bring several manifolds for one pair.
    _nextPairs.erase(std::unique(_nextPairs.begin(), _nextPairs.end(),
                                 [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                     _nextPairs.end());

    // Exits first, then enters, each in key order.
    for (std::size_t i = 0, j = 0; i < _pairs.size();) {
        // Both lists are sorted, so one walk finds the differences. With old keys 1, 3, 5 and new
        // keys 3, 4, 5, this pass queues an exit for 1, steps over 4 and matches 3 and 5; the next
        // pass queues an enter for 4.
        if (j < _nextPairs.size() && _nextPairs[j].key < _pairs[i].key) {
            ++j;
        } else if (j < _nextPairs.size() && _nextPairs[j].key == _pairs[i].key) {
            ++i;
            ++j;
        } else {
            _calls.push_back({_pairs[i].key, _pairs[i].a, _pairs[i].b, false, false});
            ++i;
        }
    }
    for (std::size_t i = 0, j = 0; j < _nextPairs.size();) {
        if (i < _pairs.size() && _pairs[i].key < _nextPairs[j].key) {
            ++i;
        } else if (i < _pairs.size() && _pairs[i].key == _nextPairs[j].key) {
            ++i;
            ++j;
        } else {
            _calls.push_back({_nextPairs[j].key, _nextPairs[j].a, _nextPairs[j].b, true, false});
            ++j;
        }
    }
    // The new pairs become the reference for the next step, and the old vector keeps its storage
    // for reuse.
    _pairs.swap(_nextPairs);
}

// Runs the queue in order until it is empty, including entries added by the handlers, since the
// size is read again on each round.
void PhysicsWorld::Dispatch() {
    // A handler that leads back here returns at once; the outer loop delivers whatever was added.
    if (_dispatching) return;
    _dispatching = true;
    for (_callCursor = 0; _callCursor < _calls.size(); ++_callCursor) {
        TriggerCall& call = _calls[_callCursor];
        if (call.dropped) continue;
        // Marked first, so that DeliverExitsOf, if a handler leads to it, skips the call that is
        // running.
        call.dropped = true;
        // Copies: the calls below may add to the list and move it.
        const Ref<Collider> a = call.a;
        const Ref<Collider> b = call.b;
        const bool enter = call.enter;
        if (Collider* ca = a.Get(); ca && b) Deliver(*ca, *b.Get(), enter);
        if (Collider* cb = b.Get(); cb && a) Deliver(*cb, *a.Get(), enter);
    }
    _calls.clear();
    _callCursor = 0;
    _dispatching = false;
}

// Calls the components of self's object, in list order, with the other collider as the argument.
void PhysicsWorld::Deliver(Collider& self, Collider& other, bool enter) {
    SceneObject& object = self.Object();
    // Components added by a call here are not called for this event.
    const std::size_t count = object.Components().size();
    // The second bound covers components removed by a handler, and the list is indexed afresh each
    // time because a handler may make it move in memory.
    for (std::size_t i = 0; i < count && i < object.Components().size(); ++i) {
        // A handler may have asked for the object's destruction; its remaining components then
        // hear nothing more.
        if (object.IsDestroyPending()) return;
        Component& component = *object.Components()[i];
        if (!component.IsActiveAndEnabled()) continue;
        if (enter)
            component.OnTriggerEnter(other);
        else
            component.OnTriggerExit(other);
    }
}

// --- stepping

void PhysicsWorld::SyncFixed(Collider& collider, btCollisionObject& object) {
    const SceneObject& owner = collider.Object();
    // A cleared _synced forces a refresh even when the pose is unchanged, as after registration or
    // a trigger change.
    bool moved = !collider._synced;
    const glm::vec3 scale = owner.LossyScale();
    if (scale != collider._scale) {
        collider.ApplyScale(scale);
        moved = true;
    }
    const glm::vec3 position = owner.Position();
    const glm::quat rotation = owner.Rotation();
    // The comparison is exact on purpose: however small the move, the bounds must follow it.
    if (position != collider._syncedPosition || rotation != collider._syncedRotation) {
        collider._syncedPosition = position;
        collider._syncedRotation = rotation;
        const btTransform pose = ToBt(position, rotation);
        object.setWorldTransform(pose);
        object.setInterpolationWorldTransform(pose);
        moved = true;
    }
    if (moved) {
        // The world does not refresh the bounds of sleeping objects by itself, so a moved volume
        // updates its own and is awake for the coming step. If it has not moved again by the next
        // sync, it goes back to sleep.
        _world->updateSingleAabb(&object);
        object.forceActivationState(ACTIVE_TAG);
        collider._synced = true;
    } else if (object.getActivationState() != ISLAND_SLEEPING) {
        // Two unmoved volumes need no new test: their last result stands.
        object.forceActivationState(ISLAND_SLEEPING);
    }
}

// Carries changes of the object into its body before a step. For a kinematic body the object's
// pose is the target to sweep to; for a dynamic one a pose that differs from the last written one
// counts as a teleport.
void PhysicsWorld::SyncBody(Rigidbody& body) {
    btRigidBody& bt = *body._body;
    const SceneObject& owner = body.Object();
    const glm::vec3 scale = owner.LossyScale();
    if (scale != body._scale) {
        body._scale = scale;
        if (Collider* collider = body._collider.Get()) {
            // Scale first, then mass, because the inertia is computed from the scaled shape.
            collider->ApplyScale(scale);
            UpdateMass(body);
        }
        _world->updateSingleAabb(&bt);
    }
    const glm::vec3 position = owner.Position();
    const glm::quat rotation = owner.Rotation();
    if (body._kinematic) {
        // With no earlier target to start from, start and end both become the current pose, so the
        // body appears there without sweeping.
        if (!body._placed) {
            body._toPosition = position;
            body._toRotation = rotation;
            bt.setInterpolationWorldTransform(ToBt(position, rotation));
        }
        // The last target is the new start: an object moved from x = 0 to x = 1 sweeps from 0 to 1
        // over the frame's substeps.
        body._fromPosition = body._toPosition;
        body._fromRotation = body._toRotation;
        body._toPosition = position;
        body._toRotation = rotation;
        body._placed = true;
    } else if (!body._placed || position != body._writtenPosition || rotation != body._writtenRotation) {
        // Moved from code: the body jumps there and keeps its velocity.
        const btTransform pose = ToBt(position, rotation);
        bt.setWorldTransform(pose);
        bt.setInterpolationWorldTransform(pose);
        // A sleeping body would otherwise stay hanging at its new place.
        bt.activate(true);
        _world->updateSingleAabb(&bt);
        body._writtenPosition = position;
        body._writtenRotation = rotation;
        body._placed = true;
    }
}

void PhysicsWorld::ClearTriggerContacts() {
    // Bullet keeps contact points from earlier steps while the shapes stay close, and a point left
    // behind on the side a volume came in from still reads as overlap after it has gone through.
    // Overlap is judged by the last step alone: its pairs start empty. Pairs in which nothing is
    // awake are not tested again, so they keep their points (and their answer).
    const int count = _dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* manifold = _dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        if (!a->isActive() && !b->isActive()) continue;
        // Pairs of two solid volumes keep their points, since the solver carries impulses over in
        // them from step to step and resting stacks depend on that.
        if (a->hasContactResponse() && b->hasContactResponse()) continue;
        manifold->clearManifold();
    }
}

// Advances the world by one step; sweep is the fraction of the frame reached at its end, so three
// substeps pass 1/3, 2/3 and 1, and the last one puts kinematic bodies exactly on their target.
void PhysicsWorld::Substep(float step, float sweep) {
    for (btRigidBody* bt : _bodies) {
        Rigidbody& body = OwnerOf(bt);
        if (body._kinematic) {
            const glm::vec3 position = glm::mix(body._fromPosition, body._toPosition, sweep);
            const glm::quat rotation = glm::slerp(body._fromRotation, body._toRotation, sweep);
            bt->setWorldTransform(ToBt(position, rotation));
            continue;
        }
        if (!bt->isActive()) continue;
        // Bullet clears applied forces at the end of each stepSimulation call, so the frame's
        // force and torque are applied again in every substep.
        if (body._force != glm::vec3(0.0f)) bt->applyCentralForce(ToBt(body._force));
        if (body._torque != glm::vec3(0.0f)) bt->applyTorque(ToBt(body._torque));
        const btVector3 spin = bt->getAngularVelocity();
        const float speed = spin.length();
        // Keeps the axis and shortens the spin: a speed of 10 with a limit of 7 is scaled by 0.7.
        // The test against zero guards the division.
        if (speed > body._maxAngularVelocity && speed > 0.0f)
            bt->setAngularVelocity(spin * (body._maxAngularVelocity / speed));
    }
    // Zero for the maximum substeps makes Bullet take exactly one step of the given length, with
    // no time accumulated or interpolated inside.
    _world->stepSimulation(step, 0, step);
}

// Writes simulated poses to the scene. Kinematic bodies are left out, as their objects lead and
// the bodies follow.
void PhysicsWorld::PlaceDynamicObjects() {
    _placeOrder.clear();
    for (btRigidBody* bt : _bodies)
        if (!OwnerOf(bt)._kinematic) _placeOrder.emplace_back(Depth(OwnerOf(bt).Object()), bt);
    // Parents first: placing a parent afterwards would carry its children off their bodies.
    std::sort(_placeOrder.begin(), _placeOrder.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [depth, bt] : _placeOrder) {
        Rigidbody& body = OwnerOf(bt);
        SceneObject& object = body.Object();
        const btTransform& pose = bt->getWorldTransform();
        object.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        // Read back, so rounding through the parent's transform is not taken for a move.
        body._writtenPosition = object.Position();
        body._writtenRotation = object.Rotation();
    }
}

// Brings Bullet up to date with the objects without advancing time, so that queries see moves made
// since the last step. No substep follows to sweep kinematic bodies, so they are set straight on
// their target.
void PhysicsWorld::SyncTransforms() {
    const btCollisionObjectArray& objects = _world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
        if (objects[i]->getUserIndex() == kOwnerCollider)
            SyncFixed(*static_cast<Collider*>(objects[i]->getUserPointer()), *objects[i]);
    for (btRigidBody* bt : _bodies) {
        Rigidbody& body = OwnerOf(bt);
        SyncBody(body);
        if (body._kinematic) {
            bt->setWorldTransform(ToBt(body._toPosition, body._toRotation));
            _world->updateSingleAabb(bt);
        }
    }
}

// Advances physics by one frame, in the order sync, substeps, write back, events.
void PhysicsWorld::Simulate(float deltaTime) {
    // Written as a negation so that NaN is refused along with zero and negative times.
    if (!(deltaTime > 0.0f) || !std::isfinite(deltaTime)) {
        Dispatch(); // exits of colliders that left the world still arrive
        return;
    }
    const btCollisionObjectArray& objects = _world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
        if (objects[i]->getUserIndex() == kOwnerCollider)
            SyncFixed(*static_cast<Collider*>(objects[i]->getUserPointer()), *objects[i]);
    for (btRigidBody* bt : _bodies)
        SyncBody(OwnerOf(bt));

    // The small tolerance keeps a frame of exactly n substeps from rounding up to n + 1.
    const int steps = std::clamp(static_cast<int>(std::ceil(deltaTime / MaxSubstep - 1e-3f)), 1, MaxSubsteps);
    // Equal parts that add up to the whole frame: time worth 2.5 substeps is cut into 3. Once
    // MaxSubsteps is reached the parts grow longer than MaxSubstep, so no time is dropped.
    const float step = deltaTime / static_cast<float>(steps);
    for (int i = 1; i <= steps; ++i) {
        if (i == steps) ClearTriggerContacts();
        Substep(step, static_cast<float>(i) / static_cast<float>(steps));
    }
    for (btRigidBody* bt : _bodies) {
        Rigidbody& body = OwnerOf(bt);
        // Forces last for one frame: they stay through all its substeps and are cleared after the
        // last.
        body._force = body._torque = glm::vec3(0.0f);
    }
    // Bounds as of the end of the step, for the queries of this frame.
    _world->updateAabbs();

    // Objects are placed before events go out, so trigger handlers see the poses of this step.
    PlaceDynamicObjects();
    FindTriggerPairs();
    Dispatch();
}

// --- queries

std::size_t PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                        std::uint32_t layerMask, bool includeTriggers) {
    // Emptied before the checks, so a refused query leaves no results of an earlier one.
    out.clear();
    // The negated comparison also refuses a NaN radius.
    if (!Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return 0;
    // A radius of zero is allowed and becomes a tiny sphere, which works as a point test.
    _querySphere->setUnscaledRadius(std::max(radius, 1e-4f));
    _queryObject->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector callback(out, _queryObject.get(), layerMask, includeTriggers);
    _world->contactTest(_queryObject.get(), callback);
    return out.size();
}

// Finds the closest accepted collider along the ray. The direction may have any length, as it is
// normalized here.
bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit& hit, std::uint32_t layerMask, bool includeTriggers) {
    hit = RaycastHit{};
    const float length = glm::length(direction);
    // A zero or non-finite direction has no heading to normalize, and a distance that is NaN, zero
    // or negative gives no ray; in each case the hit stays reset.
    if (!Finite(origin) || !std::isfinite(length) || length < 1e-12f || !(maxDistance > 0.0f)) return false;
    const float reach = std::min(maxDistance, kMaxRayLength);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction / length * reach);
    RayFilter callback(from, to, layerMask, includeTriggers);
    _world->rayTest(from, to, callback);
    if (!callback.hasHit()) return false;
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    // Bullet reports the hit as a fraction of the ray, so 0.25 on a reach of 40 means a distance
    // of 10.
    hit.distance = callback.m_closestHitFraction * reach;
    hit.collider = ColliderOf(callback.m_collisionObject);
    return true;
}

} // namespace Engine
