// The shipped first level in the middle of its ride: what a frame of the game costs headless, and
// what building the window's draw list of that frame costs (without GL, which the driver does).
#include "app/AutoplayBot.h"
#include "app/GameScene.h"
#include "data/AssetCheck.h"
#include "data/AssetLibrary.h"
#include "platform/core/Scene.h"
#include "platform/render/SceneDrawList.h"
#include "platform/settings/MemorySettings.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <sstream>

namespace {

std::filesystem::path SourceAssets() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
}

// A game scene of the shipped assets, played by the autoplay for `seconds` from the start.
struct RidingGame {
    Engine::MemorySettings settings;
    Engine::Scene scene;
    std::unique_ptr<Morvane::AssetLibrary> assets;
    Morvane::AutoplayBot bot;
    bool ready = false;

    explicit RidingGame(float seconds) {
        std::ostringstream err;
        assets = Morvane::AssetCheck::LoadOrReport(SourceAssets(), err);
        if (!assets) return;
        scene.SetSettings(&settings);
        scene.GetRandom().Seed(1);
        Morvane::GameScene::InitializeAtGameStart(settings);
        Morvane::GameScene::Options options;
        options.screenWidth = 540;
        options.screenHeight = 960;
        Morvane::GameScene::Build(scene, *assets, options);
        scene.Start();
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f)
            Step();
        ready = true;
    }
    void Step() {
        bot.BeforeFrame(scene);
        scene.Step(1.0f / 60.0f);
    }
};

void BM_GameFrameWhileRiding(benchmark::State& state) {
    RidingGame game(5.0f);
    if (!game.ready) {
        state.SkipWithError("the shipped assets do not load");
        return;
    }
    for (auto _ : state)
        game.Step();
}
BENCHMARK(BM_GameFrameWhileRiding)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_DrawListOfARidingFrame(benchmark::State& state) {
    RidingGame game(5.0f);
    if (!game.ready) {
        state.SkipWithError("the shipped assets do not load");
        return;
    }
    Engine::SceneDrawList list;
    list.Build(game.scene, 540, 960);
    for (auto _ : state) {
        list.Build(game.scene, 540, 960);
        benchmark::DoNotOptimize(list.Opaque().data());
    }
    state.counters["meshes"] = static_cast<double>(list.Opaque().size() + list.Translucent().size());
}
BENCHMARK(BM_DrawListOfARidingFrame)->Unit(benchmark::kMicrosecond);

} // namespace
