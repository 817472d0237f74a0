#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

// Counts every global allocation while armed, so a test can show that a frame reaches no heap.
namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
} // namespace

void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {
using namespace Engine;

struct Busy : Component {
    Event<int> changed;
    int value = 0;
    void OnCreated() override {
        changed.Add([this](int v) { value += v; });
    }
    void OnUpdate() override {
        changed.Raise(1);
        Object().SetLocalPosition({static_cast<float>(value), 0, 0});
        if (value % 7 == 0) StartRoutine(Blink());
    }
    Routine Blink() {
        co_await Wait(0.05f);
        co_await NextFrame();
    }
};
} // namespace

TEST(SteadyFrameAllocationTest, AWarmFrameAllocatesNothing) {
    Scene scene;
    for (int i = 0; i < 200; ++i) {
        SceneObject& o = scene.CreateObject("busy");
        o.AddComponent<Busy>();
        scene.CreateObject("child", &o);
    }
    scene.GetInput().FeedPointer({10, 10});
    for (int i = 0; i < 120; ++i)
        scene.Step(1.0f / 60.0f); // warm the pools
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 60; ++i)
        scene.Step(1.0f / 60.0f);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
}
