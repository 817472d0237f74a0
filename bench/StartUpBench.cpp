// A headless start in the program's own process: the shipped assets read and checked, the game
// scene built and started, and its first frame stepped; what a run does before its first frame
// (the program's loading by the system is apart: `perf stat build/release/morvane --frames 1`).
#include "app/GameScene.h"
#include "data/AssetCheck.h"
#include "data/AssetLibrary.h"
#include "platform/core/Scene.h"
#include "platform/settings/MemorySettings.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>

namespace {

void BM_HeadlessStartToTheFirstFrame(benchmark::State& state) {
    const std::filesystem::path assets =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
    for (auto _ : state) {
        std::ostringstream err;
        const std::unique_ptr<Morvane::AssetLibrary> library = Morvane::AssetCheck::LoadOrReport(assets, err);
        if (!library) {
            state.SkipWithError("the shipped assets do not load");
            return;
        }
        Engine::MemorySettings settings;
        std::optional<Engine::Scene> scene(std::in_place);
        scene->SetSettings(&settings);
        scene->GetRandom().Seed(1);
        Morvane::GameScene::InitializeAtGameStart(settings);
        Morvane::GameScene::Options options;
        auto game =
            std::make_unique<Morvane::GameScene>(Morvane::GameScene::Build(*scene, *library, options));
        scene->Start();
        scene->Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(game->Results());
        state.PauseTiming(); // the teardown is no part of the start
        game.reset();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HeadlessStartToTheFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
