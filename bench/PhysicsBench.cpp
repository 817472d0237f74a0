#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {
using namespace Engine;

struct Counter : Component {
    int enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};

// Goes round a circle through the field of triggers, one lap every two seconds.
struct Circler : Component {
    float angle = 0.0f;
    void OnUpdate() override {
        angle += 3.14159265f * DeltaTime();
        Object().SetPosition({12.0f * std::cos(angle), 0.0f, 12.0f * std::sin(angle)});
    }
};

// A course's worth of pickables and obstacles (resting trigger volumes) and the rider's body
// running through them.
void BM_PhysicsFrameWithTriggersAndAMovingBody(benchmark::State& state) {
    Scene scene;
    const auto side = static_cast<int>(std::sqrt(static_cast<double>(state.range(0))));
    for (int x = 0; x < side; ++x)
        for (int z = 0; z < side; ++z) {
            SceneObject& gem = scene.CreateObject("gem");
            gem.SetPosition({-static_cast<float>(side) + 2.0f * static_cast<float>(x), 0.0f,
                             -static_cast<float>(side) + 2.0f * static_cast<float>(z)});
            gem.AddComponent<Collider>(ColliderShape::Box({1, 1, 1}), true);
            gem.AddComponent<Counter>();
        }
    SceneObject& rider = scene.CreateObject("rider");
    rider.AddComponent<Collider>(ColliderShape::Capsule(0.5f, 2.0f));
    rider.AddComponent<Rigidbody>().SetKinematic(true);
    rider.AddComponent<Circler>();
    Counter& counter = rider.AddComponent<Counter>();
    for (int i = 0; i < 240; ++i)
        scene.Step(1.0f / 60.0f);
    for (auto _ : state)
        scene.Step(1.0f / 60.0f);
    state.counters["enters/frame"] =
        benchmark::Counter(static_cast<double>(counter.enters), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsFrameWithTriggersAndAMovingBody)->Arg(300)->Arg(1200);

// The same frame with a handful of bodies tumbling onto a floor, as after a ragdoll launch. A pile
// left alone comes to rest and Bullet stops simulating it, so it is built again (the clock paused)
// every second and a half: every timed frame has bodies really falling or just landing.
void BM_PhysicsFrameWithFallingBodies(benchmark::State& state) {
    Scene scene;
    SceneObject& floor = scene.CreateObject("floor");
    floor.SetPosition({0, -1, 0});
    floor.AddComponent<Collider>(ColliderShape::Box({100, 1, 100}));
    const int count = static_cast<int>(state.range(0));
    std::vector<SceneObject*> parts;
    const auto build = [&] {
        for (SceneObject* part : parts)
            scene.Destroy(*part);
        parts.clear();
        for (int i = 0; i < count; ++i) {
            SceneObject& part = scene.CreateObject("part");
            part.SetPosition(
                {static_cast<float>(i % 4), 2.0f + static_cast<float>(i), static_cast<float>(i / 4)});
            part.AddComponent<Collider>(ColliderShape::Capsule(0.2f, 0.8f));
            part.AddComponent<Rigidbody>();
            parts.push_back(&part);
        }
        scene.Step(1.0f / 60.0f); // the destroyed pile goes, the new one enters the world
    };
    constexpr int kFramesPerPile = 90;
    build();
    int frame = 0;
    for (auto _ : state) {
        if (++frame % kFramesPerPile == 0) {
            state.PauseTiming();
            build();
            state.ResumeTiming();
        }
        scene.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_PhysicsFrameWithFallingBodies)->Arg(12);
} // namespace
