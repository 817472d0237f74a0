#pragma once
#include "platform/render/SceneDrawList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

class Scene;
class CanvasDraw;

// How the window is opened.
struct WindowOptions {
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    int width = 540; // window points; 9:16 portrait like the phone
    int height = 960;
    std::string title = "Morvane";
    std::string fontPath = kDefaultFont; // ImGui's own font when it cannot be read
    float fontPixels = 32.0f;            // atlas size; canvas text scales from it
    float labelFontPixels = 72.0f;       // a second atlas size for large world labels; 0: none
    // Write the frame `frames` (1 when 0) to this PNG and stop.
    std::string screenshot;
    std::int64_t frames = 0; // stop after this many frames; 0 runs until the window closes
    float maxDelta = 0.1f;   // a longer real frame (a stall, a drag of the window) steps this
    float fixedDelta = 0.0f; // > 0: every frame steps this much; screenshots use 1/60 when 0
    bool vsync = true;
    bool audio = true; // open the sound device (the mixer stays silent without it)
};

// What a run drives of the game's desktop window (WindowFront: SDL2, OpenGL, Dear ImGui). The
// front is built as a module of its own, loaded by Make only when a window is opened, so a headless
// run never maps the window's libraries. A program that links the front itself (the tests, the
// browser's build) gets it from Make without loading anything.
class Window {
public:
    using Options = WindowOptions;
    static constexpr const char* kDefaultFont = WindowOptions::kDefaultFont;
    // Exit codes of Run.
    static constexpr int kOk = 0;
    static constexpr int kNoWindow = 1; // SDL, the window, the GL context or the shaders failed
    static constexpr int kScreenshotFailed = 3;
    // The module's file name, looked for beside the program (MORVANE_WINDOW_MODULE names another).
    static constexpr const char* kModuleName = "libmorvane_window_module.so";

    // The front; null, with `error` set, when its module cannot be found or loaded.
    static std::unique_ptr<Window> Make(const Options& options, std::string& error);

    virtual ~Window() = default;

    // Called before each frame's step, to feed anything beyond the devices.
    virtual void SetBeforeFrame(std::function<void(Scene&)> hook) = 0;
    // Draws the HUD after each step (the game's canvas commands of the frame are already in).
    virtual void SetOverlay(std::function<void(Scene&, CanvasDraw&)> overlay) = 0;
    // Asked after each shown frame; true closes the window as the frame limit would (a number of
    // levels played, a length of run time).
    virtual void SetStopWhen(std::function<bool(const Scene&)> stop) = 0;
    // Raw ImGui calls inside the frame, for a debug panel; drawn over everything.
    virtual void SetDebugPanel(std::function<void(Scene&)> panel) = 0;
    // The road strip's look; the sky and fog come from the scene's RenderSettings.
    virtual SceneDrawList::Style& Style() = 0;

    // Opens the window, starts the scene if it has not started, runs frames until the window is
    // closed or the frame limit is reached, then closes everything it opened. Returns an exit code.
    virtual int Run(Scene& scene) = 0;
    // Run in steps, for a host that calls every frame itself (the browser, between its animation
    // frames): Begin opens the window and starts the scene (false when it cannot open: kNoWindow);
    // Frame runs one frame and returns false once the run is over; End closes and returns the exit
    // code. Run is Begin, Frame until it returns false, then End.
    virtual bool Begin(Scene& scene) = 0;
    virtual bool Frame(Scene& scene) = 0;
    virtual int End(Scene& scene) = 0;
    virtual std::int64_t FramesRun() const = 0;
};

} // namespace Engine

// The front's maker, which the module exports (and a program linking the front has in itself).
extern "C" Engine::Window* MorvaneMakeWindow(const Engine::WindowOptions& options);
