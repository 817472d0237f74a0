#pragma once

namespace Engine {
class Scene;
}

namespace Morvane {

// A driver that plays the game in place of a player: called before each frame of a headless run
// (after any scripted input of the frame), it feeds the scene's input for the frame about to run.
// It reads the game as a player would (the current phase, the rider, what is on the course) and
// touches nothing but the input.
class IAutoplay {
public:
    virtual ~IAutoplay() = default;
    virtual void BeforeFrame(Engine::Scene& scene) = 0;
};

} // namespace Morvane
