/*
 * Switches a small boss model between following its hierarchy and falling as loose bodies, and
 * checks the bodies, the animator and the colliders on both sides of the switch. The fixture
 * builds the objects but leaves the ragdoll's list empty. Assemble then registers the parts by
 * hand, while the last test lets FindBodies collect them. Expected heights and distances come from
 * free fall over a known number of 1/60 s frames.
 */
#include "platform/physics/Ragdoll.h"

#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
using namespace Engine;
constexpr float kDt = 1.0f / 60.0f;

// A boss model: hips with a head below it in the hierarchy, a tail body switched along, an
// animator, and a floor far below.
class RagdollTest : public ::testing::Test {
protected:
    RagdollTest() {
        scene.SetSettings(&settings);
        SceneObject& floor = scene.CreateObject("Floor");
        // The floor box is 1 thick, so centring it at -0.5 puts its top at y = 0.
        floor.SetPosition({0, -0.5f, 0});
        floor.AddComponent<Collider>(ColliderShape::Box({100, 1, 100}));

        model = &scene.CreateObject("Boss");
        model->SetPosition({0, 5, 0});
        animator = &model->AddComponent<Animator>();
        ragdoll = &model->AddComponent<Ragdoll>();
        hips = &Limb("Hips", model, {0, 0, 0}, ColliderShape::Box({1, 1, 1}));
        // Parented to the hips, so the local 1.5 puts the head at 5 + 1.5 = 6.5 in the world.
        head = &Limb("Head", &hips->Object(), {0, 1.5f, 0}, ColliderShape::Sphere(0.3f));
        SceneObject& tailObject = scene.CreateObject("Tail", model);
        tailObject.SetLocalPosition({0, 0, -2});
        // The tail gets a body but no collider. It can be added as an additional body, yet
        // FindBodies passes it over.
        tail = &tailObject.AddComponent<Rigidbody>();
        scene.Start();
    }
    Rigidbody& Limb(const char* name, SceneObject* parent, const glm::vec3& at, const ColliderShape& shape) {
        SceneObject& o = scene.CreateObject(name, parent);
        o.SetLocalPosition(at);
        o.AddComponent<Collider>(shape);
        return o.AddComponent<Rigidbody>();
    }
    // Kept out of the constructor because the FindBodies test needs to start from a ragdoll with
    // no parts.
    void Assemble() {
        ragdoll->AddPart(*hips);
        ragdoll->AddPart(*head);
        ragdoll->AddAdditionalBody(*tail);
        ragdoll->SetAnimator(animator);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(kDt);
    }

    MemorySettings settings;
    Scene scene;
    SceneObject* model = nullptr;
    Animator* animator = nullptr;
    Ragdoll* ragdoll = nullptr;
    Rigidbody* hips = nullptr;
    Rigidbody* head = nullptr;
    Rigidbody* tail = nullptr;
};

TEST_F(RagdollTest, DisabledItFollowsTheModelEnabledItFalls) {
    Assemble();
    EXPECT_EQ(ragdoll->FirstBody(), hips);
    ragdoll->Disable();
    EXPECT_FALSE(ragdoll->IsRagdollEnabled());
    EXPECT_TRUE(animator->Enabled());
    Frames(60);
    for (Rigidbody* body : {hips, head, tail})
        EXPECT_TRUE(body->IsKinematic());
    EXPECT_FLOAT_EQ(hips->Object().Position().y, 5.0f) << "kinematic parts stay with the model";
    EXPECT_FLOAT_EQ(head->Object().Position().y, 6.5f);

    // The argument is the velocity that the released bodies start with, here 2 m/s along x.
    ragdoll->Enable({2, 0, 0});
    EXPECT_TRUE(ragdoll->IsRagdollEnabled());
    EXPECT_FALSE(animator->Enabled());
    for (Rigidbody* body : {hips, head, tail}) {
        EXPECT_FALSE(body->IsKinematic());
        EXPECT_NEAR(body->Velocity().x, 2.0f, 1e-5f) << "the model's speed is inherited";
    }
    Frames(30);
    // 30 frames are half a second, and free fall covers about 1.2 m in that time: the hips drop
    // from 5 to about 3.8 and the head from 6.5 to about 5.3. Sideways, 2 m/s for 0.5 s gives the
    // 1 m checked below.
    EXPECT_LT(hips->Object().Position().y, 4.0f);
    EXPECT_LT(head->Object().Position().y, 5.5f);
    EXPECT_LT(tail->Object().Position().y, 4.0f) << "additional bodies fall too";
    EXPECT_NEAR(hips->Object().Position().x, 1.0f, 0.05f);
    EXPECT_NEAR(model->Position().y, 5.0f, 1e-6f) << "the model object itself does not move";

    ragdoll->Disable();
    const glm::vec3 stopped = hips->Object().Position();
    Frames(30);
    EXPECT_EQ(hips->Object().Position(), stopped) << "off again: the bodies stay where they were left";
    EXPECT_TRUE(animator->Enabled());
    // Disabling switched the head's collider off too. The landing below needs the hips' collider
    // working again after Enable.
    EXPECT_FALSE(head->Object().GetComponent<Collider>()->Enabled());

    ragdoll->Enable();
    Frames(240);
    // Resting height is half of the 1 m hips box above the floor's top at 0.
    EXPECT_NEAR(hips->Object().Position().y, 0.5f, 0.05f) << "the hips come to rest on the floor";
}

TEST_F(RagdollTest, ForcesReachEveryBodyOnlyWhileEnabled) {
    Assemble();
    ragdoll->Disable();
    // Pushed while off, the bodies must not move, and the push must not be saved up for the later
    // Enable.
    ragdoll->AddForce({0, 0, 10}, ForceMode::Impulse);
    Frames(1);
    EXPECT_FLOAT_EQ(hips->Object().Position().z, 0.0f) << "kinematic bodies ignore pushes";

    ragdoll->Enable();
    ragdoll->AddForce({0, 0, 10}, ForceMode::VelocityChange);
    for (Rigidbody* body : {hips, head, tail})
        EXPECT_NEAR(body->Velocity().z, 10.0f, 1e-4f);
    Frames(6);
    // Six frames are 0.1 s, so 10 m/s carries the tail about 1 m from z = -2; 0.9 leaves room for
    // the stepping.
    EXPECT_GT(tail->Object().Position().z, -2.0f + 0.9f);
}

TEST_F(RagdollTest, FindBodiesCollectsCollidingBodiesRootFirst) {
    // The head sits below the hips in the hierarchy, so finding it first shows that the root
    // decides the order. The hips are still collected, so the root does not limit the search to
    // its own children.
    ragdoll->SetRoot(head);
    ragdoll->SetPartLayer(9);
    ragdoll->FindBodies();
    ASSERT_EQ(ragdoll->PartCount(), 2u) << "the tail has no collider";
    EXPECT_EQ(ragdoll->Part(0).body.Get(), head);
    EXPECT_EQ(ragdoll->Part(1).body.Get(), hips);
    EXPECT_EQ(ragdoll->Part(0).collider.Get(), head->Object().GetComponent<Collider>());
    EXPECT_EQ(hips->Object().Layer(), 9);
    // The part layer goes to the objects that were collected; the tail was not and keeps layer 0.
    EXPECT_EQ(tail->Object().Layer(), 0);
    std::vector<Rigidbody*> bodies;
    ragdoll->Bodies(bodies);
    EXPECT_EQ(bodies, (std::vector<Rigidbody*>{head, hips}));

    ragdoll->ClearParts();
    EXPECT_FALSE(ragdoll->IsRagdollEnabled()) << "no parts reads as off";
    ragdoll->Enable(); // nothing to switch
    EXPECT_EQ(ragdoll->FirstBody(), nullptr);
}

} // namespace
