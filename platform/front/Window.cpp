/*
 * Finds the function that builds the window and calls it. A maker linked into the program comes
 * first; otherwise, outside the browser build, one is looked up in a shared module and its address
 * is kept for later calls. A failed lookup gives a null pointer and leaves the reason in `error`.
 */
#include "platform/front/Window.h"

#include <cstdlib>
#include <filesystem>

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

// Weak: null unless the program links the front itself.
extern "C" Engine::Window* MorvaneMakeWindow(const Engine::WindowOptions& options) __attribute__((weak));

namespace Engine {

namespace {
using WindowMaker = Window* (*)(const WindowOptions&);

#if !defined(__EMSCRIPTEN__)
// The module beside the program, or the one the environment names; loaded once, kept loaded.
WindowMaker LoadWindowModule(std::string& error) {
    static WindowMaker maker = nullptr;
    if (maker) return maker;
    std::filesystem::path path;
    // A variable that is set but empty counts as unset.
    if (const char* named = std::getenv("MORVANE_WINDOW_MODULE"); named && *named) {
        path = named;
    } else {
        std::error_code failed;
        // The link names the running program, so the module is found beside it whatever the
        // working directory is; "." serves only when the link cannot be read.
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
        path = (failed ? std::filesystem::path(".") : program.parent_path()) / Window::kModuleName;
    }
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        error = "the window's module " + path.string() + " cannot be loaded: " + (why ? why : "unknown");
        return nullptr;
    }
    maker = reinterpret_cast<WindowMaker>(dlsym(module, "MorvaneMakeWindow"));
    if (!maker) error = "the window's module " + path.string() + " has no MorvaneMakeWindow";
    return maker;
}
#endif
} // namespace

std::unique_ptr<Window> Window::Make(const Options& options, std::string& error) {
    WindowMaker maker = &MorvaneMakeWindow;
#if !defined(__EMSCRIPTEN__)
    if (!maker) maker = LoadWindowModule(error);
#endif
    if (!maker) {
        // The loader's own reason is more exact, so it is kept when there is one.
        if (error.empty()) error = "this program has no window";
        return nullptr;
    }
    return std::unique_ptr<Window>(maker(options));
}

} // namespace Engine
