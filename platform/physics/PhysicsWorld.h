#pragma once
#include "platform/core/Handle.h"
#include "platform/core/Scene.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class btCollisionShape;
class btSphereShape;
class btRigidBody;

namespace Engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr; // valid for the current frame
};

// The scene's physics (Bullet), made by Scene::Service<PhysicsWorld>() when the first collider or
// body is enabled. Once per frame, at the scene's "before ticks" stage, it
//  1. moves every fixed collider and kinematic body to its object's pose and teleports dynamic
//     bodies whose object was moved from code;
//  2. steps the simulation by the frame's scaled time, in equal substeps of at most 1/50 s (at
//     most 8 of them); a frame with no scaled time (paused) steps nothing;
//  3. places the objects of dynamic bodies, parents before children;
//  4. compares the trigger overlaps with the last step's and calls OnTriggerExit for the pairs
//     that ended, then OnTriggerEnter for those that began, on every enabled component of one
//     object and then of the other.
// The calls come after the whole step, so a callback may destroy, deactivate or move anything;
// every collider is looked up again before each call, and a pair whose collider left the world
// before its enter was delivered gets neither enter nor exit.
//
// Leaving the world while overlapping: a collider that is disabled or whose object is deactivated
// reports its exits at the next "before ticks" stage (its own object's components are inactive by
// then, so only enabled components hear it). A destroyed collider reports them at the end of the
// frame, while it is being destroyed, so the other side still gets a live collider.
//
// Queries see the world as of the last step (or the last SyncTransforms()).
class PhysicsWorld : public SceneService {
public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr float MaxSubstep = 1.0f / 50.0f;
    static constexpr int MaxSubsteps = 8;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    glm::vec3 Gravity() const { return _gravity; }
    void SetGravity(const glm::vec3& gravity);

    // Every collider that the sphere touches or contains, each once, into `out` (cleared first);
    // returns the count. Only colliders whose object's layer (0..31) has its bit in the mask, and
    // triggers unless includeTriggers is false. The pointers are valid for the current frame.
    std::size_t OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                              std::uint32_t layerMask = AllLayers, bool includeTriggers = true);
    // The nearest collider along the ray within maxDistance. Colliders that contain the origin are
    // not hit. A zero or non-finite direction hits nothing.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                 std::uint32_t layerMask = AllLayers, bool includeTriggers = true);
    // Moves every fixed collider and kinematic body to its object's pose now, for queries made
    // after objects were moved this frame.
    void SyncTransforms();

    // One physics frame; the scene calls it from "before ticks" with the frame's scaled time.
    void Simulate(float deltaTime);

    std::size_t ColliderCount() const { return _colliderCount; }

private:
    friend class Collider;
    friend class Rigidbody;

    struct RayFilter;
    struct OverlapCollector;
    struct Pair {
        std::uint64_t key = 0;
        Ref<Collider> a;
        Ref<Collider> b;
    };
    struct TriggerCall {
        std::uint64_t key = 0;
        Ref<Collider> a;
        Ref<Collider> b;
        bool enter = false;
        bool dropped = false; // cancelled or already delivered
    };

    // Registration, called by the components.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void ShapeChanged(Collider& collider);
    void TriggerChanged(Collider& collider);
    void KinematicChanged(Rigidbody& body);
    void DeliverExitsOf(Collider& collider);
    // Last resort when a component is freed while still registered: drop it without any calls.
    void Forget(Collider& collider);
    void Forget(Rigidbody& body);

    void Bind(Rigidbody& body, Collider& collider);
    void Unbind(Rigidbody& body);
    void AddFixed(Collider& collider);
    void RemoveFixed(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void UpdateMass(Rigidbody& body);
    void LeavePairs(Collider& collider, bool report);

    void SyncFixed(Collider& collider, btCollisionObject& object);
    void SyncBody(Rigidbody& body);
    void ClearTriggerContacts();
    void Substep(float step, float sweep);
    void PlaceDynamicObjects();
    void FindTriggerPairs();
    void Dispatch();
    static void Deliver(Collider& self, Collider& other, bool enter);

    static Collider* ColliderOf(const btCollisionObject* object);

    Scene& _scene;
    glm::vec3 _gravity{0.0f, -9.81f, 0.0f};

    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<btCollisionShape> _noShape; // the shape of a body without a collider
    std::unique_ptr<btSphereShape> _querySphere;
    std::unique_ptr<btCollisionObject> _queryObject;

    std::vector<btRigidBody*> _bodies; // Bullet bodies in the world; their owners via user pointer
    std::vector<std::pair<int, btRigidBody*>> _placeOrder;
    std::vector<Pair> _pairs; // trigger overlaps of the last step, sorted by key
    std::vector<Pair> _nextPairs;
    std::vector<TriggerCall> _calls;
    std::size_t _callCursor = 0;
    bool _dispatching = false;
    std::size_t _colliderCount = 0;
};

} // namespace Engine
