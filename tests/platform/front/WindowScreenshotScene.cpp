// Opens the window on the screenshot scene and writes one frame: the program the window
// screenshot test runs under Xvfb.
//   window_screenshot_scene --screenshot FILE [--frames N] [--pose 0|1] [--panel] [--caustics] [--blocked]
//   [--shadow]
#include "WindowScreenshotScene.h"

#include "platform/front/window/WindowFront.h"
#include "platform/render/CanvasDraw.h"
#include "platform/render/ForwardRendererData.h"
#include "platform/settings/MemorySettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/VectorSprite.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// Turns the command line into window options and scene switches, builds the scene, adds the extras
// that were asked for, and hands it all to the window, whose result becomes the exit status. The
// extras go in after Build and before Run. Without flags the picture is the plain scene from pose
// 0 plus the level overlay.
int main(int argc, char** argv) {
    Engine::WindowFront::Options options;
    options.audio = false;
    options.frames = 10;
    int pose = 0;
    bool panel = false;
    bool caustics = false;
    bool blocked = false;
    bool shadow = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A value option given last has nothing to read, so it fails its own branch and ends in
        // the unknown-argument one: a trailing "--frames" exits with 2.
        const bool hasValue = i + 1 < argc;
        if (arg == "--screenshot" && hasValue) {
            // The extra step of i consumes the value, so the next turn of the loop does not take
            // it for a flag.
            options.screenshot = argv[++i];
        } else if (arg == "--frames" && hasValue) {
            options.frames = std::atoll(argv[++i]);
        } else if (arg == "--pose" && hasValue) {
            // Text that is not a number becomes 0, and Build tests only for 0, so "--pose 7" gives
            // the same camera as "--pose 1".
            pose = std::atoi(argv[++i]);
        } else if (arg == "--panel") {
            panel = true;
        } else if (arg == "--caustics") {
            caustics = true;
        } else if (arg == "--blocked") {
            blocked = true;
        } else if (arg == "--shadow") {
            shadow = true;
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
    // The sight line from pose 0's eye (height 5, z -8) to the label (height 6.5, z 24) crosses z
    // 14 at about 6.03, within the wall's 4.3 to 7.3.
    if (blocked) ScreenshotScene::Blocker(scene);
    if (shadow) ScreenshotScene::Caster(scene);
    if (panel) {
        // An interface canvas over the whole view: a dark panel, a vector star and a title.
        Engine::SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::UiCanvas>();
        Engine::RectTransform& back = Engine::AddElement(canvas, "Back");
        back.Stretch();
        // Full alpha keeps the scene from showing through. The test wants the channels to sum
        // below 60 at the edge, and these come to about 13 + 13 + 26 = 52.
        back.Object().AddComponent<Engine::Image>(glm::vec4(0.05f, 0.05f, 0.1f, 1.0f));
        Engine::RectTransform& star = Engine::AddElement(back.Object(), "Star");
        star.size = {600, 600};
        auto sprite = std::make_shared<Engine::VectorSprite>();
        Engine::SpriteShape shape;
        shape.kind = Engine::SpriteShape::Kind::Star;
        shape.center = {50, 50};
        shape.radius = 48;
        shape.inner = 20;
        shape.fill = {1.0f, 0.8f, 0.2f, 1.0f};
        shape.gradientTo = glm::vec4(1.0f, 1.0f, 0.6f, 1.0f);
        shape.outline = {0.5f, 0.3f, 0.0f, 1.0f};
        shape.outlineWidth = 4.0f;
        sprite->shapes.push_back(shape);
        star.Object().AddComponent<Engine::Image>().SetSprite(sprite);
        Engine::RectTransform& title = Engine::AddElement(back.Object(), "Title");
        title.anchoredPosition = {0, 500};
        title.size = {1000, 160};
        Engine::Label& label = title.Object().AddComponent<Engine::Label>();
        label.font = Engine::UiFonts::Display;
        label.fontSize = 120.0f;
        label.SetText("Morvane");
    }

    Engine::WindowFront window(options);
    window.SetOverlay([](Engine::Scene&, Engine::CanvasDraw& canvas) {
        const glm::vec2 screen = canvas.ScreenSize();
        canvas.Text({20.0f, screen.y - 30.0f}, "Level 1", glm::vec4(1.0f), 32.0f);
        canvas.Image({{20.0f, screen.y - 80.0f}, {220.0f, screen.y - 60.0f}}, {0.1f, 0.1f, 0.1f, 0.6f});
        // Same rectangle as the dark track, drawn after it so that the track does not tint it.
        canvas.Image({{20.0f, screen.y - 80.0f}, {220.0f, screen.y - 60.0f}}, {1.0f, 0.8f, 0.2f, 1.0f}, 0.6f);
    });
    // The test expects 0 here after a written picture and 3 when the file cannot be written.
    return window.Run(scene);
}
