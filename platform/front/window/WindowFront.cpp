#include "platform/front/window/WindowFront.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Scene.h"
#include "platform/front/window/FrameCapture.h"
#include "platform/front/window/ImGuiCanvas.h"
#include "platform/front/window/ImGuiWorldLabels.h"
#include "platform/render/Camera.h"
#include "platform/render/CanvasDraw.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/SceneRenderer.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiFonts.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <cmath>
#include <filesystem>
#include <imgui.h>
#include <spdlog/spdlog.h>

namespace Engine {

namespace {
constexpr float kScreenshotDelta = 1.0f / 60.0f;
constexpr float kFirstDelta = 1.0f / 60.0f;
// A screenshot run plays every frame but draws only the last few before the picture: the game
// does not depend on being drawn, and software GL under a virtual display is slow.
constexpr std::int64_t kDrawnBeforeScreenshot = 3;
} // namespace

WindowFront::WindowFront(Options options) : _options(std::move(options)) {
    if (!_options.screenshot.empty() && _options.frames <= 0) _options.frames = 1;
}

WindowFront::~WindowFront() {
    Close();
}

glm::ivec2 WindowFront::WindowSize() const {
    glm::ivec2 size(1);
    SDL_GetWindowSize(_window, &size.x, &size.y);
    return glm::max(size, glm::ivec2(1));
}

glm::ivec2 WindowFront::DrawableSize() const {
    glm::ivec2 size(1);
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return glm::max(size, glm::ivec2(1));
}

bool WindowFront::Open(Scene& scene, std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL: ") + SDL_GetError();
        return false;
    }
    _sdlVideo = true;
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0"); // the mouse is fed as the mouse, not as touches

#ifdef __EMSCRIPTEN__
    // In the browser: OpenGL ES 3.0, which is WebGL2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(_options.width, 1), std::max(_options.height, 1), flags);
    if (!_window) {
        error = std::string("window: ") + SDL_GetError();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
#ifdef __EMSCRIPTEN__
        error = std::string("WebGL2 context: ") + SDL_GetError();
#else
        error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
#endif
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
#ifndef __EMSCRIPTEN__
    // A screenshot run goes as fast as it can; waiting for the display would only slow it. (The
    // browser paces frames itself, by its animation frames.)
    SDL_GL_SetSwapInterval(_options.vsync && _options.screenshot.empty() ? 1 : 0);
#endif
    spdlog::info("Window: {}x{}, {} on {}", _options.width, _options.height,
                 reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    _imgui = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // no imgui.ini dropped into the working folder
    std::error_code missing;
    if (!_options.fontPath.empty() && std::filesystem::is_regular_file(_options.fontPath, missing))
        _font = io.Fonts->AddFontFromFileTTF(_options.fontPath.c_str(), _options.fontPixels);
    if (!_font) {
        spdlog::warn("Font '{}' cannot be read; using ImGui's built-in font", _options.fontPath);
        _font = io.Fonts->AddFontDefault();
    } else if (_options.labelFontPixels > _options.fontPixels) {
        // World labels near the camera are drawn large; glyphs rasterised at that size stay sharp.
        _labelFont = io.Fonts->AddFontFromFileTTF(_options.fontPath.c_str(), _options.labelFontPixels);
    }
    // The interface canvas's fonts, each at a few sizes.
    ImGuiUiCanvas::Bake(*io.Fonts, UiFonts::Of(scene), _font, _uiFonts);
    _imguiSdl = ImGui_ImplSDL2_InitForOpenGL(_window, _context);
    _imguiGl = ImGui_ImplOpenGL3_Init(Gl::IsDesktop() ? "#version 330 core" : "#version 300 es");
    if (!_imguiSdl || !_imguiGl) {
        error = "ImGui back-ends did not start";
        return false;
    }

    _renderer = std::make_unique<SceneRenderer>();
    std::string shaderError;
    if (!_renderer->Init(shaderError)) {
        error = "scene shaders: " + shaderError;
        return false;
    }

    if (_options.audio) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            _sdlAudio = true;
            std::string audioError;
            if (!_audio.Open(audioError))
                spdlog::warn("No sound device ({}); the game plays silent", audioError);
        } else {
            spdlog::warn("No sound ({}); the game plays silent", SDL_GetError());
        }
    }
    return true;
}

void WindowFront::Close() {
    _audio.Close();
    if (_sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _sdlAudio = false;
    _renderer.reset(); // GL objects go while the context is still there
    if (_imguiGl) ImGui_ImplOpenGL3_Shutdown();
    if (_imguiSdl) ImGui_ImplSDL2_Shutdown();
    if (_imgui) ImGui::DestroyContext();
    _imguiGl = _imguiSdl = _imgui = false;
    _font = _labelFont = nullptr;
    if (_context) SDL_GL_DeleteContext(_context);
    _context = nullptr;
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
    if (_sdlVideo) SDL_Quit();
    _sdlVideo = false;
}

bool WindowFront::PollEvents(Scene& scene) {
    const glm::ivec2 window = WindowSize();
    const glm::ivec2 drawable = DrawableSize();
    const ImGuiIO& io = ImGui::GetIO();
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        if (event.type == SDL_QUIT) open = false;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
            event.window.windowID == SDL_GetWindowID(_window))
            open = false;
        _input.Feed(event, scene.GetInput(), window, drawable, io.WantCaptureMouse, io.WantCaptureKeyboard);
    }
    return open;
}

namespace {
// The window drawing now: ImGui's callbacks carry no pointer of ours. One window, one thread.
WindowFront* g_drawing = nullptr;
} // namespace

void WindowFront::DrawModelView(const ImDrawList*, const ImDrawCmd* command) {
    WindowFront* self = g_drawing;
    if (!self || !command || !self->_renderer) return;
    const std::size_t index = ImGuiUiCanvas::CommandIndex(*command);
    const auto commands = self->_uiList.Commands();
    if (index >= commands.size() || !commands[index].model) return;
    const UiDrawList::Command& c = commands[index];
    const UiRect r = c.rect;
    const glm::vec2 size = r.Size();
    if (size.x < 1.0f || size.y < 1.0f) return;
    self->_modelList.BuildModel(*c.model, c.size, c.pitch, size.x / size.y);
    const glm::vec4 shade =
        c.color == 0
            ? glm::vec4(0.0f)
            : glm::vec4(static_cast<float>(c.color & 0xFF), static_cast<float>((c.color >> 8) & 0xFF),
                        static_cast<float>((c.color >> 16) & 0xFF), static_cast<float>(c.color >> 24)) /
                  255.0f;
    const int height = static_cast<int>(self->_drawableHeight);
    self->_renderer->DrawModel(self->_modelList, static_cast<int>(r.min.x), static_cast<int>(r.min.y),
                               static_cast<int>(size.x), static_cast<int>(size.y), self->_drawableWidth,
                               height, c.color == 0 ? nullptr : &shade);
}

void WindowFront::DrawFrame(Scene& scene) {
    g_drawing = this;
    const glm::ivec2 window = WindowSize();
    const glm::ivec2 drawable = DrawableSize();
    if (_drawList.Build(scene, drawable.x, drawable.y)) {
        _shadows.Build(scene, _drawList.View());
        _renderer->Draw(_drawList, drawable.x, drawable.y, _shadows.Vertices());
    } else
        _renderer->Clear(_drawList.Sky().horizon, drawable.x, drawable.y);

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    RunScreens(scene);
    CanvasDraw& canvas = CanvasDraw::Of(scene);
    const glm::vec2 pixelsPerPoint(static_cast<float>(drawable.x) / static_cast<float>(window.x),
                                   static_cast<float>(drawable.y) / static_cast<float>(window.y));
    // The world's labels belong to the picture: under the interface, over the 3D view.
    ImDrawList& background = *ImGui::GetBackgroundDrawList();
    ImGuiWorldLabels::Draw(_drawList, background, _font, _labelFont, static_cast<float>(drawable.y),
                           pixelsPerPoint);
    // The interface canvases, then the immediate commands (the testers' panel, the advertisement) over them.
    UiCanvas::BuildSceneDrawList(scene, _uiList);
    _drawableHeight = static_cast<float>(drawable.y);
    _drawableWidth = drawable.x;
    ImGuiUiCanvas::Replay(_uiList, background, _uiFonts, _drawableHeight, pixelsPerPoint,
                          &WindowFront::DrawModelView);
    ImGuiCanvas::Replay(canvas, background, _font, static_cast<float>(drawable.y), pixelsPerPoint);
    if (_debugPanel) _debugPanel(scene);
    ImGui::Render();
    glViewport(0, 0, drawable.x, drawable.y);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    g_drawing = nullptr;
}

void WindowFront::RunScreens(Scene& scene) {
    // The overlay runs whether or not the frame is drawn, so a frame left undrawn plays as a drawn
    // one does. (The interface canvases answer the pointer before the ticks, drawn or not.)
    CanvasDraw& canvas = CanvasDraw::Of(scene);
    if (_overlay) _overlay(scene, canvas);
}

bool WindowFront::Begin(Scene& scene) {
    _framesRun = 0;
    _exitCode = kOk;
    std::string error;
    if (!Open(scene, error)) {
        spdlog::error("The window cannot open: {}", error);
        Close();
        return false;
    }
    AudioMixer& mixer = AudioMixer::Of(scene);
    if (_audio.IsOpen()) mixer.SetOutput(&_audio);
    scene.GetInput().SetScreenSize(glm::vec2(DrawableSize()));
    if (!scene.Started()) scene.Start();

    _capture = !_options.screenshot.empty();
    _fixedDelta = _options.fixedDelta > 0.0f ? _options.fixedDelta : _capture ? kScreenshotDelta : 0.0f;
    _counterFrequency = static_cast<double>(SDL_GetPerformanceFrequency());
    _lastCounter = SDL_GetPerformanceCounter();
    return true;
}

bool WindowFront::Frame(Scene& scene) {
    if (!PollEvents(scene)) return false;
    const Uint64 now = SDL_GetPerformanceCounter();
    float dt = _framesRun == 0
                   ? kFirstDelta
                   : static_cast<float>(static_cast<double>(now - _lastCounter) / _counterFrequency);
    _lastCounter = now;
    dt = _fixedDelta > 0.0f ? _fixedDelta : std::clamp(dt, 0.0f, std::max(_options.maxDelta, 0.0f));

    scene.GetInput().SetScreenSize(glm::vec2(DrawableSize()));
    if (_beforeFrame) _beforeFrame(scene);
    scene.Step(dt);
    ++_framesRun;
    const bool drawn = !_capture || _framesRun + kDrawnBeforeScreenshot > _options.frames;
    if (drawn) {
        DrawFrame(scene);
    } else if (Camera* camera = scene.FindObjectOfType<Camera>()) {
        // What drawing would have done for the game: the camera's screen follows the window.
        const glm::ivec2 drawable = DrawableSize();
        camera->SetScreenSize(drawable.x, drawable.y);
    }
    if (!drawn) RunScreens(scene);

    const bool lastFrame = _options.frames > 0 && _framesRun >= _options.frames;
    if (_capture && lastFrame) {
        const glm::ivec2 size = DrawableSize();
        FrameCapture::Read(size.x, size.y, _pixels);
        std::string writeError;
        if (FrameCapture::WritePng(_options.screenshot, size.x, size.y, _pixels, writeError)) {
            spdlog::info("Screenshot of frame {} written to {}", _framesRun, _options.screenshot);
        } else {
            spdlog::error("Screenshot: {}", writeError);
            _exitCode = kScreenshotFailed;
        }
    }
    if (drawn) SDL_GL_SwapWindow(_window);
    return !lastFrame && !(_stopWhen && _stopWhen(scene));
}

int WindowFront::End(Scene& scene) {
    // The device goes with the window; the mixer must not feed it afterwards.
    AudioMixer& mixer = AudioMixer::Of(scene);
    if (mixer.Output() == &_audio) mixer.SetOutput(nullptr);
    Close();
    return _exitCode;
}

int WindowFront::Run(Scene& scene) {
    if (!Begin(scene)) return kNoWindow;
    while (Frame(scene)) {
    }
    return End(scene);
}

} // namespace Engine

// The front's maker: what the window's module exports, and what a program linking the front finds
// through Window::Make.
extern "C" Engine::Window* MorvaneMakeWindow(const Engine::WindowOptions& options) {
    return new Engine::WindowFront(options);
}
