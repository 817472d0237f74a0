#pragma once
#include "app/AutoplayMeta.h"
#include "app/IAutoplay.h"
#include "platform/core/Random.h"
#include <initializer_list>
#include <string_view>

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Morvane {

class DefaultObstacle;
class Phase;
class DetonatorTrigger;
class Mover;
class Pickable;
class UI_Button;

// The autoplay of a headless run: plays with one finger (touch 0, which the engine also reports as
// the primary pointer), through the scene's input only, as a player would. Steering uses the
// mover's touch gain, which it can read, to turn a wanted sideways change into finger movement.
//   start screen  first what AutoplayMeta asks (a gallery visit now and then, the offers taken or
//                 skipped by its seeded draws), then presses above the begin button and drags
//                 upward until the ride begins, keeping the finger down (it retries the drag when
//                 the screen does not lead on)
//   riding        drags sideways to steer: picks the lane within the level's limits that collects
//                 the most pickups ahead and stays clear of the obstacles ahead, and moves the
//                 rider there at a steady sideways speed
//   tap battle    taps steadily once the battle accepts taps
//   boss duel     taps steadily while the duel runs
//   after a level the screens' buttons, pressed by name as a player would: the defeat screen's
//                 revive (sometimes, once) or retry; the chest room's chests while keys last,
//                 sometimes a video for more keys, else on; the progress screen's unlock (or
//                 skip) and its double-gems video (sometimes) or claim; the report's chest room
//                 or next. Which way it goes is drawn from a random source of its own (seeded),
//                 so a trace repeats and the game's draws stay as they are
//   other         the finger is lifted
// A detonator's pad ahead counts as a pickup worth a few gems: it clears the way.
// It reads the game (phase, rider, course ahead) and never writes it, and a steady frame allocates
// nothing. Its skill makes it play like a less able player: it reacts late, misjudges where to
// steer and taps slower. At full skill (the default) its play has no randomness at all; below, its
// misjudgements come from a random source of its own, so the game's draws stay as they are. Its
// choices on the start screen come from another source of its own, seeded the same way.
class AutoplayBot : public IAutoplay {
public:
    // How well the bot plays. The default is the full-skill bot.
    struct Skill {
        // Seconds from seeing the course ahead to steering for it.
        float reactionDelay = 0.0f;
        // How far off (path units across, at most) each glance at the course puts where the
        // pickups and obstacles lie; a new misjudgement every GLANCE seconds.
        float steeringError = 0.0f;
        // Taps per second in tap battles and the duel.
        float tapRate = 1.0f / 0.18f;

        // A skill from 0 (a first-time player) to 1 (the default bot): the reaction delay grows to
        // 0.5 s, the steering error to 1.2 units and the tap rate falls to 2.5 taps a second as the
        // level goes down. Values outside 0..1 are clamped.
        static Skill Level(float level);
    };
    static constexpr float GLANCE = 0.6f;

    struct Tuning {
        // Pixels of the starting drag and the frames it takes.
        float dragPixels = 40.0f;
        int dragFrames = 4;
        // Frames the finger stays down after a drag that did not begin the ride, before it lifts
        // and tries again.
        int dragRetryFrames = 30;
        // Seconds between two taps (about five and a half taps per second); the skill's tap rate
        // takes its place when a skill is given.
        float tapInterval = 0.18f;
        // Path units ahead of the rider that the steering looks at.
        float lookAhead = 14.0f;
        // Fastest sideways change of the rider's SideDistance the finger asks for, units/second.
        float sideSpeed = 6.0f;
        // Room kept between an obstacle's side and the rider's, in path units.
        float obstacleMargin = 0.35f;
    };

    // What the finger is doing for the current screen.
    enum class Mode { Waiting, Starting, Steering, Tapping, Choosing };
    // How often it watches a video it is offered after a level.
    static constexpr float VIDEO_CHANCE = 0.5f;

    AutoplayBot() : AutoplayBot(Tuning{}) {}
    explicit AutoplayBot(const Tuning& tuning);
    // A bot of the given skill; `seed` seeds its misjudgements.
    AutoplayBot(const Skill& skill, std::uint64_t seed, const Tuning& tuning);
    AutoplayBot(const Skill& skill, std::uint64_t seed) : AutoplayBot(skill, seed, Tuning{}) {}
    // How and when it visits the gallery and takes offers (before the first frame).
    void SetMeta(const AutoplayMeta& meta) { _meta = meta; }
    const AutoplayMeta& Meta() const { return _meta; }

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
        float value = 1.0f; // of a pickup: what steering through it is worth
    };

    void Start(Engine::Scene& scene);
    // The screens after a level; false when `phase` is none of them.
    bool Choose(Engine::Scene& scene, const Phase* phase);
    bool PressFirst(Engine::Scene& scene, std::initializer_list<std::string_view> names);
    void Steer(Engine::Scene& scene, Mover& mover, float gameDt);
    void Tap(Engine::Scene& scene, float dt);
    void Lift(Engine::Scene& scene);
    void Press(Engine::Scene& scene, glm::vec2 position);
    // Presses the interface element of that name where a player would; false when none is there.
    bool PressByName(Engine::Scene& scene, std::string_view name);
    void MoveTo(Engine::Scene& scene, glm::vec2 position);

    // Fills _things with the course ahead of `mover` and returns the lane to head for.
    float ChooseSide(Engine::Scene& scene, const Mover& mover, float riderHalfWidth);
    // The lane chosen `reactionDelay` ago; `now` in game seconds.
    float Delayed(float chosen, float now, float low, float high);
    // Half the width across the path of an object's collision volume; `fallback` without one.
    static float HalfWidth(const Engine::SceneObject& object, float fallback);
    // A point inside the screen, above every button the start screen shows.
    glm::vec2 StartPoint(Engine::Scene& scene, glm::vec2 screen);

    Tuning _tuning;
    Skill _skill;
    AutoplayMeta _meta;
    Engine::Random _misjudge;
    Engine::Random _picks; // the choices on the screens after a level
    const Phase* _screen = nullptr;
    bool _watch = false;  // this visit of the screen takes its video
    int _videosTried = 0; // on this visit
    int _stage = -1;      // the progress screen's stage last seen
    float _error = 0.0f;
    float _nextGlance = 0.0f;
    // The lanes chosen lately with the game time of each choice, oldest first from _choiceHead.
    struct Choice {
        float time = 0.0f;
        float side = 0.0f;
    };
    std::vector<Choice> _choices;
    std::size_t _choiceHead = 0;
    Mode _mode = Mode::Waiting;
    bool _down = false;
    glm::vec2 _position{0.0f};
    // Frames into the starting drag; -1 when none is under way.
    int _dragFrame = -1;
    int _pressWait = 0; // frames before the next press of a named element
    static constexpr int PRESS_WAIT_FRAMES = 30;
    glm::vec2 _dragStart{0.0f};
    float _tapClock = 0.0f;
    int _taps = 0;
    float _targetSide = 0.0f;

    // Scratch of the look-ahead, reserved once and reused every frame.
    std::vector<Pickable*> _pickables;
    std::vector<DefaultObstacle*> _obstacles;
    std::vector<DetonatorTrigger*> _pads;
    std::vector<Thing> _things;
    std::vector<UI_Button*> _buttons;
};

} // namespace Morvane
