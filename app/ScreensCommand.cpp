/*
 * Renders the screens of the loaded assets to PNG files, one window run per combination of screen,
 * state and size. Add binds the command's options to the caller's strings, and Run later takes
 * their values. Each picture gets its own scene, which is sized, filled by the screen builder, put
 * in its state and then run in a window that writes the screenshot. The first picture that fails
 * ends the command with the window's code, and files already written stay.
 */
#include "app/ScreensCommand.h"

#include "data/AssetCheck.h"
#include "data/AssetLibrary.h"
#include "data/screens/ScreenBuilder.h"
#include "data/screens/ScreenLoader.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/front/Window.h"
#include "platform/settings/MemorySettings.h"
#include "platform/ui/UiModels.h"

#include <ostream>

namespace Morvane {

// Both strings are bound by reference, so they must outlive the parsing of the command line.
CLI::App* ScreensCommand::Add(CLI::App& app, std::string& out, std::string& only) {
    CLI::App* screens = app.add_subcommand(
        "screens", "Draw every screen of the assets in each of its states at 1080x1920, 1080x2400 (with a "
                   "notch) and 1536x2048 as PNG files (needs a display: run under xvfb-run)");
    screens->add_option("--out", out, "Folder for the pictures")->required();
    screens->add_option("--only", only, "Draw only the screen of this name");
    return screens;
}

int ScreensCommand::Run(const std::string& assetsFolder, const std::filesystem::path& out,
                        const std::string& only, std::ostream& log) {
    const auto assets = AssetCheck::LoadOrReport(assetsFolder, log);
    if (!assets) return AssetCheck::FAULT_EXIT_CODE;
    std::error_code made;
    std::filesystem::create_directories(out, made);
    int written = 0;
    for (const auto& [name, data] : assets->Screens()) {
        if (!data.readable || (!only.empty() && name != only)) continue;
        // "default" stands for the screen as built, with no state applied. A screen with two
        // states of its own has three looks, and at three sizes that makes nine pictures.
        std::vector<std::string> states{"default"};
        for (const ScreenStateData& s : data.states)
            states.push_back(s.name);
        for (const std::string& state : states)
            for (const Size& size : kSizes) {
                // A fresh scene and in-memory settings for each picture keep one screen's objects
                // and stored values out of the next, and leave the player's settings untouched.
                Engine::Scene scene;
                Engine::MemorySettings settings;
                scene.SetSettings(&settings);
                scene.GetInput().SetScreenSize(
                    {static_cast<float>(size.width), static_cast<float>(size.height)});
                // The bottom inset goes second and the top one last, so the notched size passes
                // {0, 60, 0, 120}.
                scene.GetInput().SetSafeInsets({0.0f, size.bottom, 0.0f, size.top});
                // A plain reference for the lambdas to capture; the assets it points to live until
                // Run returns, longer than each scene and builder.
                const AssetLibrary& library = *assets;
                Engine::UiModels::Of(scene).SetSource(
                    [&library](std::string_view model) { return library.ModelTemplate(model); });
                const ScreenBuilder builder(
                    [&library](std::string_view n) { return library.FindSprite(n); },
                    [&library](std::string_view n) { return library.FindAnimation(n); });
                const BuiltScreen screen = builder.Build(scene, data);
                // A state is applied on top of the built screen, so it must follow Build.
                if (state != "default") screen.ApplyState(data, state);
                Engine::Window::Options window;
                window.width = size.width;
                window.height = size.height;
                window.audio = false;
                window.frames = 40; // popups have popped in
                // State and size are both part of the name, so the pictures of one screen do not
                // overwrite each other.
                const std::filesystem::path file = out / (name + "-" + state + "-" + size.name + ".png");
                window.screenshot = file.string();
                std::string error;
                const std::unique_ptr<Engine::Window> front = Engine::Window::Make(window, error);
                if (!front) {
                    log << file.string() << ": no window (" << error << ")\n";
                    return Engine::Window::kNoWindow;
                }
                const int code = front->Run(scene);
                if (code != Engine::Window::kOk) {
                    log << file.string() << ": "
                        << (code == Engine::Window::kNoWindow ? "no window" : "not written") << '\n';
                    return code;
                }
                ++written;
            }
    }
    log << written << " screen pictures written to " << out.string() << '\n';
    return 0;
}

} // namespace Morvane
