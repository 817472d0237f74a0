/*
 * Checks how a body and its scene object drive each other, and how pushes turn into velocity. A
 * dynamic body moves its object, a kinematic one follows it, and setting an object's position from
 * code moves either. The tests create balls through the fixture, step the scene for a set time and
 * compare against plain mechanics. Tolerances are wider where the result is integrated over many
 * steps than where a velocity is read straight back.
 */
#include "platform/physics/Rigidbody.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>
#include <string>

namespace {
using namespace Engine;

class RigidbodyTest : public ::testing::Test {
protected:
    RigidbodyTest() { scene.SetSettings(&settings); }

    Rigidbody& Ball(const glm::vec3& at, SceneObject* parent = nullptr) {
        SceneObject& object = scene.CreateObject("ball", parent);
        // A world position, set after parenting, so a child ball is placed at the given point
        // whatever its parent's position is.
        object.SetPosition(at);
        object.AddComponent<Collider>(ColliderShape::Sphere(0.5f));
        return object.AddComponent<Rigidbody>();
    }
    void Run(float seconds, float frame = 1.0f / 60.0f) {
        // Rounds to the nearest frame count. A bare cast could turn a quotient just under 60 into
        // 59 and end the run a frame early.
        const int frames = static_cast<int>(seconds / frame + 0.5f);
        for (int i = 0; i < frames; ++i)
            scene.Step(frame);
    }

    Scene scene;
    MemorySettings settings;
};

TEST_F(RigidbodyTest, ADynamicBodyFallsUnderGravityAndCarriesItsObject) {
    Rigidbody& body = Ball({0, 10, 0});
    scene.Start();
    Run(1.0f);
    // Free fall: 9.81 m/s after one second, about 4.9 m down (the stepping integrates to within
    // a few centimetres of it).
    EXPECT_NEAR(body.Velocity().y, -9.81f, 0.05f);
    EXPECT_NEAR(body.Object().Position().y, 10.0f - 4.905f, 0.15f);
    EXPECT_NEAR(body.Object().Position().x, 0.0f, 1e-4f);

    // Moving the object from code teleports the body; it keeps falling from there.
    body.Object().SetPosition({3, 50, 0});
    Run(0.1f);
    EXPECT_NEAR(body.Object().Position().x, 3.0f, 1e-4f);
    // The ball keeps its 9.81 m/s through the teleport, so 0.1 s takes it about 0.98 + 0.05 = 1.03
    // m down. Had it restarted from rest it would have dropped only 0.05 m and failed this bound.
    EXPECT_LT(body.Object().Position().y, 50.0f - 0.9f);
    EXPECT_GT(body.Object().Position().y, 50.0f - 1.2f);
}

TEST_F(RigidbodyTest, KinematicAndGravityFreeBodiesDoNotFall) {
    Rigidbody& kinematic = Ball({0, 5, 0});
    kinematic.SetKinematic(true);
    Rigidbody& floating = Ball({4, 5, 0});
    floating.SetUseGravity(false);
    scene.Start();
    kinematic.AddForce({0, -1000, 0}, ForceMode::Impulse); // ignored by a kinematic body
    Run(1.0f);
    EXPECT_FLOAT_EQ(kinematic.Object().Position().y, 5.0f);
    EXPECT_FLOAT_EQ(floating.Object().Position().y, 5.0f);

    // A kinematic body follows its object.
    kinematic.Object().SetPosition({0, 2, 8});
    Run(1.0f / 60.0f);
    RaycastHit hit;
    ASSERT_TRUE(scene.Service<PhysicsWorld>().Raycast({0, 2, 0}, {0, 0, 1}, 20.0f, hit));
    EXPECT_EQ(hit.collider, kinematic.Object().GetComponent<Collider>());
    // The ball's centre is now at z = 8, so the ray meets its surface at 8 - 0.5 = 7.5. A hit
    // there shows that the physics world moved along with the object.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
}

TEST_F(RigidbodyTest, PushesChangeVelocityByTheirMode) {
    struct Case {
        const char* name;
        ForceMode mode;
        float mass;
        glm::vec3 amount;
        bool everyFrame; // for one second
        glm::vec3 expected;
    };
    // Each row starts from rest. An impulse of {4, 0, -6} on mass 2 gives {2, 0, -3}; a force of 3
    // on mass 2 accelerates at 1.5 and so reaches 1.5 m/s after one second. The other two modes
    // ignore mass, which is why their masses are not 1.
    const Case cases[] = {
        {"impulse / mass", ForceMode::Impulse, 2.0f, {4, 0, -6}, false, {2, 0, -3}},
        {"velocity change ignores mass", ForceMode::VelocityChange, 5.0f, {0, 3, 0}, false, {0, 3, 0}},
        {"a steady force for a second", ForceMode::Force, 2.0f, {3, 0, 0}, true, {1.5f, 0, 0}},
        {"a steady acceleration for a second", ForceMode::Acceleration, 7.0f, {0, 0, 2}, true, {0, 0, 2}},
    };
    // A push repeated once per frame must add up to the same velocity at both rates: 60 pushes of
    // 1/60 s each or 25 of 0.04 s.
    for (const float frame : {1.0f / 60.0f, 1.0f / 25.0f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (frame > 0.03f ? " at 25 fps" : " at 60 fps"));
            Rigidbody& body = Ball({0, 0, 0});
            body.SetUseGravity(false);
            body.SetMass(c.mass);
            scene.Step(frame);
            if (c.everyFrame) {
                for (int i = 0; i < static_cast<int>(1.0f / frame + 0.5f); ++i) {
                    body.AddForce(c.amount, c.mode);
                    scene.Step(frame);
                }
            } else {
                // No step follows, so an impulse or velocity change has to show in Velocity() at
                // once.
                body.AddForce(c.amount, c.mode);
            }
            EXPECT_NEAR(glm::length(body.Velocity() - c.expected), 0.0f, 1e-3f);
            // The next case puts its ball at this same point. Destroying the old one and stepping
            // once keeps the two from overlapping.
            scene.Destroy(body.Object());
            scene.Step(frame);
        }
    }
}

TEST_F(RigidbodyTest, TorqueImpulseSpinsTheBodyWithinItsCap) {
    Rigidbody& body = Ball({0, 0, 0});
    body.SetUseGravity(false);
    // Without drag the spin is not damped, leaving the cap as what limits it in the last check.
    body.SetAngularDrag(0.0f);
    scene.Start();
    scene.Step(1.0f / 60.0f);
    // A solid ball of mass 1 and radius 0.5 has inertia 0.1: a torque impulse of 0.2 gives 2 rad/s.
    body.AddTorque({0, 0.2f, 0}, ForceMode::Impulse);
    // The inertia is 2/5 of mass times radius squared, 0.4 * 1 * 0.25 = 0.1, and the spin is read
    // before another step.
    EXPECT_NEAR(body.AngularVelocity().y, 2.0f, 1e-3f);
    // Uncapped, this would add 100 / 0.1 = 1000 rad/s, so the length afterwards must equal the
    // maximum.
    body.AddRelativeTorque({0, 100, 0}, ForceMode::Impulse);
    scene.Step(1.0f / 60.0f);
    EXPECT_NEAR(glm::length(body.AngularVelocity()), body.MaxAngularVelocity(), 1e-3f);
}

TEST_F(RigidbodyTest, ChildBodiesFallWithTheirParentsNotTwiceAsFast) {
    // Placing a parent after its child would drag the child along on top of its own fall. The
    // parent is switched to physics last, as a ragdoll's root can be, so it is last in the world.
    Rigidbody& parent = Ball({0, 10, 0});
    parent.SetKinematic(true);
    // An object without a body between the two, so the child body is not a direct child of the
    // parent body.
    SceneObject& holder = scene.CreateObject("holder", &parent.Object());
    Rigidbody& child = Ball({2, 10, 0}, &holder);
    scene.Start();
    parent.SetKinematic(false);
    Run(1.0f);
    // Both start at height 10 and fall alike, so their heights must still agree; a child moved
    // twice would end up lower.
    EXPECT_NEAR(parent.Object().Position().y, child.Object().Position().y, 1e-3f);
    EXPECT_NEAR(child.Object().Position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(child.Velocity().y, -9.81f, 0.05f);
}

TEST_F(RigidbodyTest, SwitchingToDynamicStartsFromRestWhereTheObjectIs) {
    Rigidbody& body = Ball({0, 0, 0});
    body.SetKinematic(true);
    scene.Start();
    // Half a metre per frame amounts to 30 m/s. None of that may remain once the body turns
    // dynamic, where only the 1 m/s push along z is expected.
    for (int i = 0; i < 30; ++i) {
        body.Object().SetPosition({0.5f * static_cast<float>(i), 0, 0});
        scene.Step(1.0f / 60.0f);
    }
    body.SetKinematic(false);
    body.SetUseGravity(false);
    body.AddForce({0, 0, 1}, ForceMode::VelocityChange);
    scene.Step(1.0f / 60.0f);
    EXPECT_NEAR(glm::length(body.Velocity() - glm::vec3(0, 0, 1)), 0.0f, 1e-4f);
    // The last position set was 0.5 * 29 = 14.5, and the body must not have drifted on from it.
    EXPECT_NEAR(body.Object().Position().x, 14.5f, 1e-4f);
}

} // namespace
