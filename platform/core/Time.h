#pragma once
#include <cstdint>

namespace Engine {

// Frame clock of a scene. Scaled time drives game logic; real time ignores the time scale (used
// for screens that must keep moving while the game is paused).
class Time {
public:
    // Called once at the start of every frame with the real time that passed since the last one.
    void Advance(float realDelta) {
        _unscaledDelta = realDelta;
        _delta = realDelta * _timeScale;
        _unscaledTime += realDelta;
        _time += _delta;
        ++_frameCount;
    }

    float DeltaTime() const { return _delta; }
    // Where the scaled delta lives, for components to read it without going through the scene.
    const float* DeltaTimeSource() const { return &_delta; }
    float UnscaledDeltaTime() const { return _unscaledDelta; }
    double TimeSinceStart() const { return _time; }
    double RealTimeSinceStart() const { return _unscaledTime; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    std::int64_t FrameCount() const { return _frameCount; }

private:
    float _delta = 0.0f;
    float _unscaledDelta = 0.0f;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    float _timeScale = 1.0f;
    std::int64_t _frameCount = 0;
};

} // namespace Engine
