#pragma once
#include "platform/front/Window.h"
#include "platform/front/window/ImGuiUiCanvas.h"
#include "platform/front/window/SdlAudioOutput.h"
#include "platform/front/window/SdlInput.h"
#include "platform/render/BlobShadows.h"
#include "platform/render/SceneDrawList.h"
#include "platform/ui/UiDrawList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct ImFont;

namespace Engine {

class Scene;
class CanvasDraw;
class SceneRenderer;

// The game in a desktop window, standing in for the phone: an SDL2 window (portrait 9:16 by
// default, resizable) with an OpenGL 3.3 core context, the 3D scene drawn from its camera, the
// interface canvases drawn over it through Dear ImGui, the mouse as
// the finger, touch screens' touches, the keyboard, and sound through SDL audio.
//
// Each frame: events are fed to the input; the step is the real time since the last frame
// (clamped), or a fixed step for screenshots; the before-frame hook runs, then Step(dt); then the
// scene is drawn (sky, world, world labels), then the interface canvases (UiCanvas) in their order, then
// the overlay hook's and the game's immediate CanvasDraw commands (the testers' panel), the debug panel (raw
// ImGui) over everything, and the frame is shown.
class WindowFront final : public Window {
public:
    explicit WindowFront(Options options);
    ~WindowFront() override;
    WindowFront(const WindowFront&) = delete;
    WindowFront& operator=(const WindowFront&) = delete;

    // Called before each frame's step, to feed anything beyond the devices.
    void SetBeforeFrame(std::function<void(Scene&)> hook) override { _beforeFrame = std::move(hook); }
    // Draws the HUD after each step (the game's canvas commands of the frame are already in).
    void SetOverlay(std::function<void(Scene&, CanvasDraw&)> overlay) override {
        _overlay = std::move(overlay);
    }
    // Asked after each shown frame; true closes the window as the frame limit would (a number of
    // levels played, a length of run time).
    void SetStopWhen(std::function<bool(const Scene&)> stop) override { _stopWhen = std::move(stop); }
    // Raw ImGui calls inside the frame, for a debug panel; drawn over everything.
    void SetDebugPanel(std::function<void(Scene&)> panel) override { _debugPanel = std::move(panel); }
    // The road strip's look; the sky and fog come from the scene's RenderSettings.
    SceneDrawList::Style& Style() override { return _drawList.GetStyle(); }

    // Opens the window, starts the scene if it has not started, runs frames until the window is
    // closed or the frame limit is reached, then closes everything it opened. Returns an exit code.
    int Run(Scene& scene) override;
    // Run in steps, for a host that calls every frame itself (the browser, between its animation
    // frames): Begin opens the window and starts the scene (false when it cannot open: kNoWindow);
    // Frame runs one frame and returns false once the run is over; End closes and returns the exit
    // code. Run is Begin, Frame until it returns false, then End.
    bool Begin(Scene& scene) override;
    bool Frame(Scene& scene) override;
    int End(Scene& scene) override;
    std::int64_t FramesRun() const override { return _framesRun; }

private:
    bool Open(Scene& scene, std::string& error);
    static void DrawModelView(const struct ImDrawList* list, const struct ImDrawCmd* command);
    void Close();
    bool PollEvents(Scene& scene);
    void DrawFrame(Scene& scene);
    void RunScreens(Scene& scene);
    glm::ivec2 WindowSize() const;
    glm::ivec2 DrawableSize() const;

    Options _options;
    std::function<void(Scene&)> _beforeFrame;
    std::function<void(Scene&, CanvasDraw&)> _overlay;
    std::function<void(Scene&)> _debugPanel;
    std::function<bool(const Scene&)> _stopWhen;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _sdlVideo = false;
    bool _sdlAudio = false;
    bool _imgui = false;
    bool _imguiSdl = false;
    bool _imguiGl = false;
    ImFont* _font = nullptr;
    ImFont* _labelFont = nullptr; // null when there is only the one size
    std::unique_ptr<SceneRenderer> _renderer;
    SceneDrawList _drawList;
    BlobShadows _shadows;     // under the draw list's characters, pickups and obstacles
    SceneDrawList _modelList; // one interface model view at a time
    UiDrawList _uiList;
    ImGuiUiCanvas::FontTable _uiFonts{};
    float _drawableHeight = 1.0f;
    int _drawableWidth = 1;
    SdlInput _input;
    SdlAudioOutput _audio;
    std::vector<std::uint8_t> _pixels;
    std::int64_t _framesRun = 0;
    // The run's frame pacing, set by Begin.
    bool _capture = false;
    float _fixedDelta = 0.0f;
    double _counterFrequency = 1.0;
    std::uint64_t _lastCounter = 0;
    int _exitCode = kOk;
};

} // namespace Engine
