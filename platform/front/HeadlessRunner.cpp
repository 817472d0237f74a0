/*
 * Starts the scene and steps it in a loop, testing the frame and time limits before a frame and
 * the stop condition after it, so a condition that already holds still costs one frame.
 */
#include "platform/front/HeadlessRunner.h"

#include "platform/core/Scene.h"

namespace Engine {

std::int64_t HeadlessRunner::Run(Scene& scene) {
    const bool unbounded = _options.frames <= 0 && _options.seconds <= 0.0 && !_stopWhen;
    // Measured from the clock's present value, so a scene that has already run still gets the full
    // span.
    const double start = scene.GetTime().RealTimeSinceStart();
    std::int64_t frames = 0;
    scene.Start();
    while (true) {
        if (_options.frames > 0 && frames >= _options.frames) break;
        // A small tolerance so that 1 s at 1/60 runs 60 frames, not 61.
        if (_options.seconds > 0.0 && scene.GetTime().RealTimeSinceStart() - start + 1e-6 >= _options.seconds)
            break;
        if (_beforeFrame) _beforeFrame(scene);
        // The clock counts frames already begun, so one more is the number of the frame about to
        // run.
        scene.Step(_steps ? _steps(scene.GetTime().FrameCount() + 1) : _options.dt);
        ++frames;
        if (_afterFrame) _afterFrame(scene);
        if (_stopWhen && _stopWhen(scene)) break;
        if (unbounded) break;
    }
    return frames;
}

} // namespace Engine
