#pragma once
#include "app/GameRunner.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Engine {
class CanvasDraw;
class InputPlayback;
class MemorySettings;
class Scene;
} // namespace Engine

namespace Morvane {

// A recording (see RunRecorder) played again, headless at full speed: the run it was made with
// (its options and the stored settings it found) is set up again and every frame is fed the input
// the recorded frame took, with that frame's step. A recording made in a window also does after
// each frame what the window did: the camera takes the window's size and the window's screens (the
// HUD and the advertisement screen) answer the pointer.
//
// A recording made with other assets than the folder given is refused, with the files that differ:
// playing it would silently diverge.
class Replay {
public:
    // Reads and checks the recording; none and `error` (the file, and what is wrong or differs)
    // when it cannot be played.
    static std::unique_ptr<Replay> Load(const std::filesystem::path& file,
                                        const std::filesystem::path& assets, std::string& error);
    ~Replay();
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    // The run options of the recording; what the caller chose for the replay itself (the assets,
    // the trace) stays.
    void Apply(GameRunner::Options& options) const;
    // The stored settings as the recorded run found them (nothing is written anywhere).
    Engine::SettingsStore& Settings();

    bool FromWindow() const { return _window; }
    // What the window drew over the scene after each frame (its HUD), run after each frame of a
    // window's recording.
    void SetWindowOverlay(std::function<void(Engine::Scene&, Engine::CanvasDraw&)> overlay) {
        _overlay = std::move(overlay);
    }
    // The frames the recorded run took; none when it was cut off (then it plays to its last input).
    bool HasEnd() const;

    // Before the scene starts, before and after each frame.
    void BeforeStart(Engine::Scene& scene);
    void BeforeFrame(Engine::Scene& scene);
    void AfterFrame(Engine::Scene& scene);
    float StepOf(std::int64_t frame) const;
    // True once every recorded frame has run.
    bool Done(const Engine::Scene& scene) const;

private:
    Replay();

    std::unique_ptr<Engine::InputPlayback> _playback;
    std::unique_ptr<Engine::MemorySettings> _settings;
    GameRunner::Options _options;
    bool _window = false;
    std::function<void(Engine::Scene&, Engine::CanvasDraw&)> _overlay;
};

} // namespace Morvane
