// What the engine's frame costs per ticking component, beside the floor it is measured against: a
// bare loop of virtual calls doing the same work over the same number of heap objects, in the same
// binary so the ratio comes from one run.
#include "platform/core/Scene.h"

#include <benchmark/benchmark.h>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace {
// A typical small behaviour: reads the clock and moves its object a little.
struct Spinner : Engine::Component {
    float angle = 0.0f;
    void OnUpdate() override {
        angle += 90.0f * DeltaTime();
        Object().SetLocalPosition({angle, 0.0f, 0.0f});
    }
};

void BM_FrameWithTickingComponents(benchmark::State& state) {
    Engine::Scene scene;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        scene.CreateObject("spinner").AddComponent<Spinner>();
    scene.Start();
    scene.Step(1.0f / 60.0f);
    for (auto _ : state)
        scene.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithTickingComponents)->Arg(1000)->Arg(10000);

// The floor: the spinner's work as a virtual call on objects of its own on the heap.
struct Ticker {
    virtual ~Ticker() = default;
    virtual void Tick(float dt) = 0;
};
struct BareSpinner final : Ticker {
    float angle = 0.0f;
    glm::vec3 position{0.0f};
    void Tick(float dt) override {
        angle += 90.0f * dt;
        position = {angle, 0.0f, 0.0f};
    }
};

void BM_BareVirtualLoop(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::unique_ptr<Ticker>> tickers;
    tickers.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        tickers.push_back(std::make_unique<BareSpinner>());
    for (auto _ : state) {
        for (const auto& ticker : tickers)
            ticker->Tick(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_BareVirtualLoop)->Arg(1000)->Arg(10000);
} // namespace
