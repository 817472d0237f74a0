#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/settings/MemorySettings.h"

#include <LinearMath/btAlignedAllocator.h>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

// Bullet's allocations pass through its own hook, so they can be counted here even under the
// sanitizers (which rule out replacing the global operator new in this program).
namespace {
using namespace Engine;

long g_bulletAllocations = 0;

void* CountingAlloc(size_t size) {
    ++g_bulletAllocations;
    return std::malloc(size);
}
void Free(void* p) {
    std::free(p);
}

struct Counter : Component {
    int enters = 0;
    int exits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

// Goes round a circle through the field of triggers, one lap every two seconds.
struct Circler : Component {
    float angle = 0.0f;
    void OnUpdate() override {
        angle += 3.14159265f * DeltaTime();
        Object().SetPosition({12.0f * std::cos(angle), 0.0f, 12.0f * std::sin(angle)});
    }
};

TEST(PhysicsSteadyStateTest, TriggersAndAMovingBodyStopAllocatingInBulletOnceWarm) {
    Scene scene;
    MemorySettings settings;
    scene.SetSettings(&settings);
    for (int x = 0; x < 20; ++x)
        for (int z = 0; z < 15; ++z) {
            SceneObject& gem = scene.CreateObject("gem");
            gem.SetPosition(
                {-19.0f + 2.0f * static_cast<float>(x), 0.0f, -14.0f + 2.0f * static_cast<float>(z)});
            gem.AddComponent<Collider>(ColliderShape::Box({1, 1, 1}), true);
        }
    SceneObject& rider = scene.CreateObject("rider");
    rider.AddComponent<Collider>(ColliderShape::Capsule(0.5f, 2.0f));
    rider.AddComponent<Rigidbody>().SetKinematic(true);
    rider.AddComponent<Circler>();
    Counter& counter = rider.AddComponent<Counter>();

    for (int i = 0; i < 240; ++i) // two laps: every pair the lap meets has been met once
        scene.Step(1.0f / 60.0f);
    ASSERT_GT(counter.enters, 10);

    btAlignedAllocSetCustom(CountingAlloc, Free);
    g_bulletAllocations = 0;
    const int entersBefore = counter.enters;
    for (int i = 0; i < 120; ++i)
        scene.Step(1.0f / 60.0f);
    const long steady = g_bulletAllocations;
    // The counter does see Bullet: a new collider allocates.
    scene.CreateObject("late").AddComponent<Collider>(ColliderShape::Sphere(1.0f));
    const long afterNewCollider = g_bulletAllocations;
    btAlignedAllocSetCustom(nullptr, nullptr);
    EXPECT_EQ(steady, 0);
    EXPECT_GT(afterNewCollider, 0);
    EXPECT_GT(counter.enters, entersBefore);
    EXPECT_LE(counter.enters - counter.exits, 4);
}

} // namespace
