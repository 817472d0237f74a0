#include "app/SavePath.h"
#include "app/ValidateCommand.h"
#include "level/assets/AssetLibrary.h"
#include "platform/core/Scene.h"
#include "platform/front/HeadlessRunner.h"
#include "platform/settings/MemorySettings.h"
#include "platform/settings/SqliteSettings.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <spdlog/spdlog.h>

namespace {
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}
} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Morvane: ride the course, shoot it out with monsters, tap the boss down the gem strip."};
    bool headless = false;
    Engine::HeadlessRunner::Options run;
    std::uint64_t seed = 1;
    std::string save = Morvane::DefaultSavePath().string();
    app.add_flag("--headless", headless,
                 "Run without a window at a fixed step, as fast as possible (the default without a display)");
    app.add_option("--frames", run.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    app.add_option("--seconds", run.seconds, "Stop after this much game time")->check(CLI::NonNegativeNumber);
    app.add_option("--dt", run.dt, "Fixed step in seconds")
        ->check(CLI::Range(0.0001f, 1.0f))
        ->capture_default_str();
    app.add_option("--seed", seed, "Seed of every random draw")->capture_default_str();
    app.add_option("--save", save, "Stored settings file, or :memory: to keep nothing")
        ->capture_default_str();
    std::string assets = Morvane::AssetCheck::DefaultFolder().string();
    CLI::App* validate = Morvane::ValidateCommand::Add(app, assets);
    CLI11_PARSE(app, argc, argv);
    if (validate->parsed()) return Morvane::AssetCheck::Validate(assets, std::cout);
    // Designer data is checked before anything runs: a faulty asset stops start-up.
    const auto library = Morvane::AssetCheck::LoadOrReport(assets, std::cerr);
    if (!library) return Morvane::AssetCheck::FAULT_EXIT_CODE;

    if (!headless && !HasDisplay()) headless = true;
    if (!headless) spdlog::warn("The window front-end is not built yet; running headless.");

    std::unique_ptr<Engine::SettingsStore> settings;
    if (save == ":memory:")
        settings = std::make_unique<Engine::MemorySettings>();
    else
        settings = std::make_unique<Engine::SqliteSettings>(save);

    Engine::Scene scene;
    scene.SetSettings(settings.get());
    scene.GetRandom().Seed(seed);
    Engine::HeadlessRunner runner(run);
    const auto frames = runner.Run(scene);
    std::printf("ran %lld frames, %.3f s of game time\n", static_cast<long long>(frames),
                scene.GetTime().TimeSinceStart());
    return 0;
}
