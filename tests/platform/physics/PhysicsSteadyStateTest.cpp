#include "platform/core/Scene.h"
#include "platform/physics/BulletAllocator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/settings/MemorySettings.h"

#include <LinearMath/btAlignedAllocator.h>
#include <cstring>
#include <vector>

#include <cmath>
#include <gtest/gtest.h>

// Bullet's allocations pass through the engine's allocator for it, which counts them, so they can
// be counted here even under the sanitizers (which rule out replacing the C allocator here).
namespace {
using namespace Engine;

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

    const std::uint64_t start = BulletAllocator::HeapAllocations();
    const int entersBefore = counter.enters;
    for (int i = 0; i < 120; ++i)
        scene.Step(1.0f / 60.0f);
    const std::uint64_t steady = BulletAllocator::HeapAllocations() - start;
    const std::uint64_t requestsBefore = BulletAllocator::Requests();
    // The counter does see Bullet: a new collider asks it for blocks.
    scene.CreateObject("late").AddComponent<Collider>(ColliderShape::Sphere(1.0f));
    const std::uint64_t afterNewCollider = BulletAllocator::Requests() - requestsBefore;
    EXPECT_EQ(steady, 0u);
    EXPECT_GT(afterNewCollider, 0u);
    EXPECT_GT(counter.enters, entersBefore);
    EXPECT_LE(counter.enters - counter.exits, 4);
}

// Bullet's blocks are recycled by size (Bullet adds its own alignment padding to each request): a
// freed block serves the next request of its size without the heap, fresh ones are cut from slabs,
// every block is aligned for Bullet's vectors, and large blocks come from the heap.
TEST(PhysicsSteadyStateTest, BulletsBlocksAreRecycledBySize) {
    BulletAllocator::Install();
    struct Case {
        std::size_t size;
        bool recycled;
    };
    const Case cases[] = {{1, true},
                          {100, true},
                          {BulletAllocator::LargestRecycled - 64, true},
                          {BulletAllocator::LargestRecycled + 1, false},
                          {1 << 16, false}};
    for (const Case& c : cases) {
        void* first = btAlignedAlloc(c.size, 16);
        ASSERT_NE(first, nullptr);
        std::memset(first, 0xab, c.size);
        btAlignedFree(first);
        const std::uint64_t heap = BulletAllocator::HeapAllocations();
        void* again = btAlignedAlloc(c.size, 16);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(again) % 16, 0u) << c.size;
        std::memset(again, 0xcd, c.size);
        const bool fromHeap = BulletAllocator::HeapAllocations() != heap;
        btAlignedFree(again);
#if !defined(__SANITIZE_ADDRESS__)
        EXPECT_EQ(fromHeap, !c.recycled) << c.size;
#else
        EXPECT_TRUE(fromHeap) << c.size; // the sanitizer's build hands every block to the heap
#endif
    }
    // Fresh small blocks are cut from slabs: many blocks, few trips to the heap.
    std::vector<void*> blocks;
    const std::uint64_t heap = BulletAllocator::HeapAllocations();
    for (int i = 0; i < 64; ++i) {
        blocks.push_back(btAlignedAlloc(40, 16));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(blocks.back()) % 16, 0u);
        std::memset(blocks.back(), i, 40);
    }
    for (void* block : blocks)
        btAlignedFree(block);
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LE(BulletAllocator::HeapAllocations() - heap, 2u);
#else
    EXPECT_EQ(BulletAllocator::HeapAllocations() - heap, 64u); // one each, for the sanitizer
#endif
}

} // namespace
