// What the look of a riding frame costs beside the draw list: the soft shadows under the models
// (found and shaped on the CPU each frame, then drawn by the window as a few blended fans).
#include "app/AutoplayBot.h"
#include "app/GameScene.h"
#include "data/AssetCheck.h"
#include "data/AssetLibrary.h"
#include "platform/core/Scene.h"
#include "platform/render/BlobShadows.h"
#include "platform/render/SceneDrawList.h"
#include "platform/settings/MemorySettings.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <sstream>

namespace {

// The first level of the shipped assets, played by the autoplay for five seconds from the start.
struct RiddenLevel {
    Engine::MemorySettings settings;
    Engine::Scene scene;
    std::unique_ptr<Morvane::AssetLibrary> assets;
    bool ready = false;

    RiddenLevel() {
        std::ostringstream err;
        assets = Morvane::AssetCheck::LoadOrReport(
            std::filesystem::path(__FILE__).parent_path().parent_path() / "assets", err);
        if (!assets) return;
        scene.SetSettings(&settings);
        scene.GetRandom().Seed(1);
        Morvane::GameScene::InitializeAtGameStart(settings);
        Morvane::GameScene::Options options;
        options.screenWidth = 540;
        options.screenHeight = 960;
        Morvane::GameScene::Build(scene, *assets, options);
        scene.Start();
        Morvane::AutoplayBot bot;
        for (int frame = 0; frame < 300; ++frame) {
            bot.BeforeFrame(scene);
            scene.Step(1.0f / 60.0f);
        }
        ready = true;
    }
};

void BM_BlobShadowsOfARidingFrame(benchmark::State& state) {
    RiddenLevel level;
    if (!level.ready) {
        state.SkipWithError("the shipped assets do not load");
        return;
    }
    Engine::SceneDrawList list;
    list.Build(level.scene, 540, 960);
    Engine::BlobShadows shadows;
    shadows.Build(level.scene, list.View());
    for (auto _ : state) {
        shadows.Build(level.scene, list.View());
        benchmark::DoNotOptimize(shadows.Vertices().data());
    }
    state.counters["shadows"] = static_cast<double>(shadows.Count());
    state.counters["vertices"] = static_cast<double>(shadows.Vertices().size());
}
BENCHMARK(BM_BlobShadowsOfARidingFrame)->Unit(benchmark::kMicrosecond);

} // namespace
