#include "platform/core/Scene.h"
#include "platform/front/HeadlessRunner.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <spdlog/spdlog.h>

int main(int argc, char** argv) {
    CLI::App app{"Morvane: ride, shoot, tap the boss down the gem strip."};
    bool headless = false;
    Engine::HeadlessRunner::Options run;
    std::uint64_t seed = 1;
    app.add_flag("--headless", headless, "Run without a window, at a fixed step, as fast as possible");
    app.add_option("--frames", run.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    app.add_option("--seconds", run.seconds, "Stop after this much game time")->check(CLI::NonNegativeNumber);
    app.add_option("--dt", run.dt, "Fixed step in seconds (default 1/60)")->check(CLI::Range(0.0001, 1.0));
    app.add_option("--seed", seed, "Seed of every random draw");
    CLI11_PARSE(app, argc, argv);

    Engine::Scene scene;
    scene.GetRandom().Seed(seed);
    Engine::HeadlessRunner runner(run);
    const auto frames = runner.Run(scene);
    std::printf("ran %lld frames, %.3f s of game time\n", static_cast<long long>(frames),
                scene.GetTime().TimeSinceStart());
    return 0;
}
