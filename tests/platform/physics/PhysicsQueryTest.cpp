/*
 * Checks sphere overlaps and raycasts against small hand-placed scenes whose distances can be
 * worked out on paper. The fixture places named colliders and turns an overlap result into a set
 * of names, so the expectations don't depend on the order in which the world lists them. Two tests
 * run tables of cases over one scene, varying radius or ray, layer mask and trigger flag. The
 * third changes a single object between queries to show which changes need a step or a sync before
 * a query sees them.
 */
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/settings/MemorySettings.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {
using namespace Engine;

class PhysicsQueryTest : public ::testing::Test {
protected:
    PhysicsQueryTest() { scene.SetSettings(&settings); }

    // Builds an object with a collider and no Rigidbody. Names should be unique within a test,
    // because Overlap reports colliders by the name of their object.
    SceneObject& Place(const std::string& name, const glm::vec3& at, const ColliderShape& shape,
                       int layer = 0, bool trigger = false) {
        SceneObject& object = scene.CreateObject(name);
        object.SetPosition(at);
        object.SetLayer(layer);
        object.AddComponent<Collider>(shape, trigger);
        return object;
    }
    std::set<std::string> Overlap(const glm::vec3& center, float radius, std::uint32_t mask,
                                  bool triggers = true) {
        std::vector<Collider*> found;
        const std::size_t count = World().OverlapSphere(center, radius, found, mask, triggers);
        EXPECT_EQ(count, found.size());
        std::set<std::string> names;
        for (Collider* c : found)
            names.insert(c->Object().Name());
        // A set swallows repeats, so a collider listed twice would go unnoticed in the result;
        // comparing the sizes catches it.
        EXPECT_EQ(names.size(), found.size()) << "a collider was listed twice";
        return names;
    }
    PhysicsWorld& World() { return scene.Service<PhysicsWorld>(); }

    Scene scene;
    MemorySettings settings;
};

TEST_F(PhysicsQueryTest, OverlapSphereFindsExactlyTheCollidersWithinTheRadius) {
    // Balls of radius 0.5 whose near surfaces are 0.5, 1.5, 2.5 and 3.5 from the origin, a box whose
    // near face is 2.4 away, and a capsule lying 0.1 outside the query.
    Place("a", {1, 0, 0}, ColliderShape::Sphere(0.5f), 0);
    Place("b", {-2, 0, 0}, ColliderShape::Sphere(0.5f), 1);
    Place("c", {0, 3, 0}, ColliderShape::Sphere(0.5f), 2, true);
    Place("d", {0, 0, 4}, ColliderShape::Sphere(0.5f), 0);
    // The box is 1 high, so its top face is at -2.9 + 0.5 = -2.4, inside the 2.6 query although
    // its centre is not.
    Place("box", {0, -2.9f, 0}, ColliderShape::Box({4, 1, 4}), 1);
    // Lying across the z axis, its nearest surface is 3.2 - 0.5 = 2.7 from the origin. Pointing
    // along z it would reach into the 2.6 query, so this also checks the capsule's axis.
    Place("capsule", {0, 0, -3.2f}, ColliderShape::Capsule(0.5f, 3.0f, 0), 0);
    // Found at radius 2.6 only if the shape's own offset is added to the object's position: 10 - 8
    // = 2, less the radius gives 1.5.
    Place("offset", {10, 0, 0}, ColliderShape::Sphere(0.5f, {-8, 0, 0}), 0); // sits at x = 2
    scene.Start();
    scene.Step(1.0f / 60.0f);

    struct Case {
        const char* name;
        float radius;
        std::uint32_t mask;
        bool triggers;
        std::set<std::string> expected;
    };
    // All colliders stay put and only the query changes. The radius 1.4 falls just short of b and
    // offset, both 1.5 away, and the mask holds one bit per layer, so a mask of 0 matches nothing.
    const Case cases[] = {
        {"every layer", 2.6f, PhysicsWorld::AllLayers, true, {"a", "b", "c", "box", "offset"}},
        {"a tighter radius", 1.4f, PhysicsWorld::AllLayers, true, {"a"}},
        {"layers 0 and 2", 2.6f, (1u << 0) | (1u << 2), true, {"a", "c", "offset"}},
        {"layer 1 only", 2.6f, 1u << 1, true, {"b", "box"}},
        {"without triggers", 2.6f, PhysicsWorld::AllLayers, false, {"a", "b", "box", "offset"}},
        {"no layer", 2.6f, 0u, true, {}},
        {"zero radius inside a ball", 0.0f, PhysicsWorld::AllLayers, true, {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With radius 0 the query is a single point. It is moved to the centre of ball a, as the
        // origin lies inside none of the shapes.
        const glm::vec3 center = c.radius == 0.0f ? glm::vec3(1, 0, 0) : glm::vec3(0);
        EXPECT_EQ(Overlap(center, c.radius, c.mask, c.triggers), c.expected);
    }
    // A NaN or negative radius must give an empty result rather than a match, even with all layers
    // allowed.
    EXPECT_TRUE(Overlap({0, 0, 0}, std::numeric_limits<float>::quiet_NaN(), PhysicsWorld::AllLayers).empty());
    EXPECT_TRUE(Overlap({0, 0, 0}, -1.0f, PhysicsWorld::AllLayers).empty());
}

TEST_F(PhysicsQueryTest, QueriesSeeMovedAndDisabledCollidersAfterTheStep) {
    SceneObject& ball = Place("ball", {0, 0, 0}, ColliderShape::Sphere(0.5f));
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(Overlap({0, 0, 0}, 1.0f, PhysicsWorld::AllLayers), std::set<std::string>{"ball"});
    ball.SetPosition({5, 0, 0});
    // Until the next step (or an explicit sync) the world still has it where it was.
    World().SyncTransforms();
    EXPECT_TRUE(Overlap({0, 0, 0}, 1.0f, PhysicsWorld::AllLayers).empty());
    EXPECT_EQ(Overlap({5, 0, 0}, 1.0f, PhysicsWorld::AllLayers), std::set<std::string>{"ball"});
    // Unlike a move, switching the collider off or on needs neither a step nor a sync before the
    // queries notice.
    ball.GetComponent<Collider>()->SetEnabled(false);
    EXPECT_TRUE(Overlap({5, 0, 0}, 1.0f, PhysicsWorld::AllLayers).empty());
    ball.GetComponent<Collider>()->SetEnabled(true);
    EXPECT_EQ(Overlap({5, 0, 0}, 1.0f, PhysicsWorld::AllLayers), std::set<std::string>{"ball"});

    // A new shape counts at once, with or without a body behind it.
    ball.GetComponent<Collider>()->SetShape(ColliderShape::Box({8, 1, 1}));
    // The box is 8 long around x = 5 and so spans 1 to 9, which takes in 1.5. The former ball
    // ended at 4.5 and could not have been hit here.
    EXPECT_EQ(Overlap({1.5f, 0, 0}, 0.2f, PhysicsWorld::AllLayers), std::set<std::string>{"ball"});
    Rigidbody& body = ball.AddComponent<Rigidbody>();
    body.SetKinematic(true);
    ball.GetComponent<Collider>()->SetShape(ColliderShape::Sphere(0.5f, {0, 3, 0}));
    // The offset ball is centred at (5, 3, 0), so the box's old end must be empty and the new
    // centre occupied. No step runs between the shape change and these queries.
    EXPECT_TRUE(Overlap({1.5f, 0, 0}, 0.2f, PhysicsWorld::AllLayers).empty());
    EXPECT_EQ(Overlap({5, 3, 0}, 0.2f, PhysicsWorld::AllLayers), std::set<std::string>{"ball"});
    ASSERT_EQ(ball.GetComponent<Collider>()->AttachedRigidbody(), &body);
}

TEST_F(PhysicsQueryTest, RaycastHitsTheNearestColliderWithItsDistanceAndNormal) {
    Place("near", {5, 0, 0}, ColliderShape::Box({1, 1, 1}), 0);
    Place("far", {10, 0, 0}, ColliderShape::Box({1, 1, 1}), 1);
    Place("floor", {0, -1, 0}, ColliderShape::Box({40, 1, 40}), 2);
    Place("ball", {0, 0, 6}, ColliderShape::Sphere(1.0f), 3, true);
    scene.Step(1.0f / 60.0f);

    struct Case {
        const char* name;
        glm::vec3 origin;
        glm::vec3 direction;
        float maxDistance;
        std::uint32_t mask;
        bool triggers;
        const char* expected; // nullptr: no hit
        // Measured in world units from the origin of the ray to the surface, not to the centre of
        // the collider.
        float distance;
        glm::vec3 normal;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Distances follow from the half sizes: near 5 - 0.5 = 4.5, far 10 - 0.5 = 9.5, ball 6 - 1 =
    // 5, and the floor's top at -0.5 is 3.5 below y = 3. The direction {3, 0, 0} must still give
    // 4.5, not 1.5 lengths of that vector. A limit of 4.4 stops just before the near box.
    const Case cases[] = {
        {"nearest of two",
         {0, 0, 0},
         {1, 0, 0},
         100,
         PhysicsWorld::AllLayers,
         true,
         "near",
         4.5f,
         {-1, 0, 0}},
        {"unnormalised direction",
         {0, 0, 0},
         {3, 0, 0},
         100,
         PhysicsWorld::AllLayers,
         true,
         "near",
         4.5f,
         {-1, 0, 0}},
        {"masked past the nearer", {0, 0, 0}, {1, 0, 0}, 100, 1u << 1, true, "far", 9.5f, {-1, 0, 0}},
        {"short of the target", {0, 0, 0}, {1, 0, 0}, 4.4f, PhysicsWorld::AllLayers, true, nullptr, 0, {}},
        {"endless ray", {0, 0, 0}, {1, 0, 0}, inf, 1u << 1, true, "far", 9.5f, {-1, 0, 0}},
        {"down onto the floor",
         {2, 3, 2},
         {0, -1, 0},
         100,
         PhysicsWorld::AllLayers,
         true,
         "floor",
         3.5f,
         {0, 1, 0}},
        {"a trigger ball",
         {0, 0, 0},
         {0, 0, 1},
         100,
         PhysicsWorld::AllLayers,
         true,
         "ball",
         5.0f,
         {0, 0, -1}},
        {"triggers skipped", {0, 0, 0}, {0, 0, 1}, 100, PhysicsWorld::AllLayers, false, nullptr, 0, {}},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, 100, PhysicsWorld::AllLayers, true, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh hit for each case, so a collider left from the previous one can't be mistaken
        // for a result.
        RaycastHit hit;
        const bool found = World().Raycast(c.origin, c.direction, c.maxDistance, hit, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(found);
            EXPECT_EQ(hit.collider, nullptr);
            // Leaving here also keeps the zero direction away from the normalize call below, which
            // would yield NaN.
            continue;
        }
        ASSERT_TRUE(found);
        ASSERT_NE(hit.collider, nullptr);
        EXPECT_EQ(hit.collider->Object().Name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-3f);
        const glm::vec3 expectedPoint = c.origin + glm::normalize(c.direction) * c.distance;
        EXPECT_NEAR(glm::length(hit.point - expectedPoint), 0.0f, 1e-3f);
    }
}

} // namespace
