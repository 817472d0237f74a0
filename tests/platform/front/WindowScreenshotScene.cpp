// Opens the window on the screenshot scene and writes one frame: the program the window
// screenshot test runs under Xvfb.
//   window_screenshot_scene --screenshot FILE [--frames N] [--pose 0|1] [--ad] [--caustics] [--blocked]
#include "WindowScreenshotScene.h"

#include "platform/front/window/WindowFront.h"
#include "platform/render/CanvasDraw.h"
#include "platform/render/ForwardRendererData.h"
#include "platform/service/AdService.h"
#include "platform/settings/MemorySettings.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    Engine::WindowFront::Options options;
    options.audio = false;
    options.frames = 10;
    int pose = 0;
    bool ad = false;
    bool caustics = false;
    bool blocked = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if (arg == "--frames" && hasValue) {
            options.frames = std::atoll(argv[++i]);
        } else if (arg == "--pose" && hasValue) {
            pose = std::atoi(argv[++i]);
        } else if (arg == "--ad") {
            ad = true;
        } else if (arg == "--caustics") {
            caustics = true;
        } else if (arg == "--blocked") {
            blocked = true;
        } else {
            std::fprintf(stderr, "unknown argument: %s\n", arg.c_str());
            return 2;
        }
    }

    Engine::Scene scene;
    Engine::MemorySettings settings;
    scene.SetSettings(&settings);
    ScreenshotScene::Build(scene, pose);
    if (caustics) Engine::ForwardRendererData::Of(scene).Add<Engine::WaterCausticsFeature>();
    if (blocked) ScreenshotScene::Blocker(scene);
    if (ad) {
        Engine::AdService& ads = Engine::AdService::Of(scene);
        ads.SetDuration(30.0f);
        ads.ShowRewardedVideo("screenshot");
    }

    Engine::WindowFront window(options);
    window.SetOverlay([](Engine::Scene&, Engine::CanvasDraw& canvas) {
        const glm::vec2 screen = canvas.ScreenSize();
        canvas.Text({20.0f, screen.y - 30.0f}, "Level 1", glm::vec4(1.0f), 32.0f);
        canvas.Image({{20.0f, screen.y - 80.0f}, {220.0f, screen.y - 60.0f}}, {0.1f, 0.1f, 0.1f, 0.6f});
        canvas.Image({{20.0f, screen.y - 80.0f}, {220.0f, screen.y - 60.0f}}, {1.0f, 0.8f, 0.2f, 1.0f}, 0.6f);
    });
    return window.Run(scene);
}
