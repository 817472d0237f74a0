#pragma once
#include "app/IAutoplay.h"

#include <glm/vec2.hpp>
#include <vector>

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Morvane {

class DefaultObstacle;
class Mover;
class Pickable;
class UI_Button;

// The autoplay of a headless run: plays with one finger (touch 0, which the engine also reports as
// the primary pointer), through the scene's input only, as a player would. Steering uses the
// mover's touch gain, which it can read, to turn a wanted sideways change into finger movement.
//   start screen  presses above the begin button and drags upward until the ride begins, then
//                 keeps the finger down (it retries the drag when the screen does not lead on)
//   riding        drags sideways to steer: picks the lane within the level's limits that collects
//                 the most pickups ahead and stays clear of the obstacles ahead, and moves the
//                 rider there at a steady sideways speed
//   tap battle    taps steadily once the battle accepts taps
//   boss duel     taps steadily while the duel runs
//   other         the finger is lifted; the end-of-level screens lead on by themselves
// It reads the game (phase, rider, course ahead) and never writes it. It has no randomness of its
// own, and a steady frame allocates nothing.
class AutoplayBot : public IAutoplay {
public:
    struct Tuning {
        // Pixels of the starting drag and the frames it takes.
        float dragPixels = 40.0f;
        int dragFrames = 4;
        // Frames the finger stays down after a drag that did not begin the ride, before it lifts
        // and tries again.
        int dragRetryFrames = 30;
        // Seconds between two taps (about five and a half taps per second).
        float tapInterval = 0.18f;
        // Path units ahead of the rider that the steering looks at.
        float lookAhead = 14.0f;
        // Fastest sideways change of the rider's SideDistance the finger asks for, units/second.
        float sideSpeed = 6.0f;
        // Room kept between an obstacle's side and the rider's, in path units.
        float obstacleMargin = 0.35f;
    };

    // What the finger is doing for the current screen.
    enum class Mode { Waiting, Starting, Steering, Tapping };

    AutoplayBot() : AutoplayBot(Tuning{}) {}
    explicit AutoplayBot(const Tuning& tuning);

    // Feeds the input of the frame about to run; `dt` is the real time that frame will advance.
    void BeforeFrame(Engine::Scene& scene, float dt);
    // The same with the scene's last frame time as the step (1/60 s before the first frame).
    void BeforeFrame(Engine::Scene& scene) override;

    Mode CurrentMode() const { return _mode; }
    // The SideDistance the steering heads for.
    float TargetSide() const { return _targetSide; }
    bool FingerDown() const { return _down; }
    // Taps made since construction.
    int Taps() const { return _taps; }

private:
    static constexpr int FINGER = 0;
    static constexpr int MAX_LANES = 41;

    // A pickup or an obstacle ahead, in the rider's path frame.
    struct Thing {
        float along = 0.0f;
        float lateral = 0.0f;
        float reach = 0.0f;
        bool obstacle = false;
    };

    void Start(Engine::Scene& scene);
    void Steer(Engine::Scene& scene, Mover& mover, float gameDt);
    void Tap(Engine::Scene& scene, float dt);
    void Lift(Engine::Scene& scene);
    void Press(Engine::Scene& scene, glm::vec2 position);
    void MoveTo(Engine::Scene& scene, glm::vec2 position);

    // Fills _things with the course ahead of `mover` and returns the lane to head for.
    float ChooseSide(Engine::Scene& scene, const Mover& mover, float riderHalfWidth);
    // Half the width across the path of an object's collision volume; `fallback` without one.
    static float HalfWidth(const Engine::SceneObject& object, float fallback);
    // A point inside the screen, above every button the start screen shows.
    glm::vec2 StartPoint(Engine::Scene& scene, glm::vec2 screen);

    Tuning _tuning;
    Mode _mode = Mode::Waiting;
    bool _down = false;
    glm::vec2 _position{0.0f};
    // Frames into the starting drag; -1 when none is under way.
    int _dragFrame = -1;
    glm::vec2 _dragStart{0.0f};
    float _tapClock = 0.0f;
    int _taps = 0;
    float _targetSide = 0.0f;

    // Scratch of the look-ahead, reserved once and reused every frame.
    std::vector<Pickable*> _pickables;
    std::vector<DefaultObstacle*> _obstacles;
    std::vector<Thing> _things;
    std::vector<UI_Button*> _buttons;
};

} // namespace Morvane
