#pragma once
#include <cstdint>
#include <functional>

namespace Engine {

class Scene;

// Drives a scene without a window: a fixed step per frame, as fast as the machine goes, until a
// frame count, a span of game time, or a stop condition is reached.
class HeadlessRunner {
public:
    struct Options {
        float dt = 1.0f / 60.0f;
        std::int64_t frames = 0; // 0: no frame limit
        double seconds = 0.0;    // 0: no time limit
    };

    explicit HeadlessRunner(Options options) : _options(options) {}

    // Called before each frame, to feed input for the frame about to run.
    void SetBeforeFrame(std::function<void(Scene&)> hook) { _beforeFrame = std::move(hook); }
    // Called after each frame, before the stop check.
    void SetAfterFrame(std::function<void(Scene&)> hook) { _afterFrame = std::move(hook); }
    // The step of each frame (the scene's frame number, counting from 1) in place of the fixed one (a replay
    // of a run whose frames took the time that passed).
    void SetSteps(std::function<float(std::int64_t frame)> steps) { _steps = std::move(steps); }
    // Checked after each frame; true stops the run.
    void SetStopWhen(std::function<bool(const Scene&)> stop) { _stopWhen = std::move(stop); }

    // Returns the number of frames run. With no limit and no stop condition it runs one frame.
    std::int64_t Run(Scene& scene);

private:
    Options _options;
    std::function<void(Scene&)> _beforeFrame;
    std::function<void(Scene&)> _afterFrame;
    std::function<float(std::int64_t)> _steps;
    std::function<bool(const Scene&)> _stopWhen;
};

} // namespace Engine
