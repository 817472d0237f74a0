#include "platform/core/Scene.h"

#include <benchmark/benchmark.h>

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
} // namespace
