#pragma once
#include "platform/core/Component.h"
#include "platform/input/Input.h"

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class CanvasDraw;
}

namespace Morvane {

class Unlockable;

// The hidden tools testers use on a build: a panel with level, currency and damage switches, the
// collection (unlock all, lock all, browse every unlockable with its stored state, make one the
// next of the progression) and the object and animation hooks, and keyboard hooks. Players never
// see it by accident: it opens with the back-quote key or by tapping the four corners of the screen
// clockwise from the top left, each tap within two seconds of the one before; an invisible square
// of 15% of the screen's short side counts as a corner.
//
// Keyboard hooks (for desktop builds): K adds three keys, = and - raise and lower the current
// rider's steering gain by 0.2, and each object toggle and animation trigger has its own key (by
// default F1 switches the HUD on and off, F2 the camera's wind lines, F3 makes the rider jump).
// While the panel is open (so that a stray key never wipes a player's collection): U unlocks every
// unlockable, L locks them all again, N makes the following locked unlockable the next of the
// progression.
//
// Every action, from the panel or a key, goes to the run's trace as kind "tester":
//   {"action":"unlock_all"}, {"action":"next_unlockable","unlockable":"bear"},
//   {"action":"toggle","object":"Hud","active":false}, {"action":"gems","amount":100}, ...
class TesterTools : public Engine::Component {
public:
    static constexpr Engine::Key PANEL_KEY = Engine::Key::BackQuote;
    static constexpr Engine::Key ADD_KEYS_KEY = Engine::Key::K;
    static constexpr Engine::Key MORE_STEERING_KEY = Engine::Key::Equals;
    static constexpr Engine::Key LESS_STEERING_KEY = Engine::Key::Minus;
    static constexpr Engine::Key UNLOCK_ALL_KEY = Engine::Key::U;
    static constexpr Engine::Key LOCK_ALL_KEY = Engine::Key::L;
    static constexpr Engine::Key NEXT_UNLOCKABLE_KEY = Engine::Key::N;
    static constexpr float CORNER_SHARE = 0.15f;
    static constexpr float CORNER_WINDOW = 2.0f; // seconds between corner taps
    static constexpr float STEERING_STEP = 0.2f;
    static constexpr int GEMS_STEP = 100;
    static constexpr float MESSAGE_SECONDS = 4.0f; // how long the panel shows what its last action said
    // The object name of an animation trigger that goes to the current rider.
    static constexpr const char* CURRENT_RIDER = "Rider";

    // A key that switches a scene object (found by name) on and off.
    struct ObjectToggle {
        Engine::Key key = Engine::Key::None;
        std::string object;
    };
    // A key that fires an animation trigger on the animator of a scene object (found by name, or
    // the current rider for CURRENT_RIDER).
    struct AnimationTrigger {
        Engine::Key key = Engine::Key::None;
        std::string object;
        std::string trigger;
    };

    TesterTools();

    bool IsOpen() const { return _open; }
    void SetOpen(bool open) { _open = open; }
    // What "Save replay" does: writes the run's recording and says where (or what failed). Without
    // one, as in headless runs, the button says that nothing is recorded.
    void SetReplaySaver(std::function<std::string()> saver) { _replaySaver = std::move(saver); }
    void SaveReplay();
    const std::string& Message() const { return _message; }

    // --- editor data
    void SetObjectToggles(std::vector<ObjectToggle> toggles);
    void SetAnimationTriggers(std::vector<AnimationTrigger> triggers);
    const std::vector<ObjectToggle>& ObjectToggles() const { return _toggles; }
    const std::vector<AnimationTrigger>& AnimationTriggers() const { return _triggers; }

    // The panel's actions, also what its buttons do.
    static void NextLevel();
    static void PreviousLevel();
    static void RestartLevel();
    static void ChangeGems(int amount);
    static void ChangeKeys(int amount);
    static void ChangeSteering(float amount);
    static void SetHitPointsChangeable(bool changeable);
    static void UnlockAll();
    static void LockAll();
    // Makes `unlockable` the next of the progression; false when it is not in the progression.
    static bool SetNextUnlockable(const Unlockable& unlockable);
    // Makes the first locked unlockable after the current next one the next; none when there is
    // none (then the next stays).
    static std::shared_ptr<Unlockable> AdvanceNextUnlockable();
    // Switches the first scene object of that name on or off; false when there is none.
    bool ToggleObject(std::string_view name);
    // Fires the trigger on the animator of that object (or of the current rider); false when there
    // is no such animator.
    bool FireTrigger(std::string_view object, std::string_view trigger);

    // The unlockable the panel's browser shows, none without a collection.
    std::shared_ptr<Unlockable> Browsed() const;
    void Browse(int step);
    // What the browser shows of an unlockable's stored state, one line each.
    static std::vector<std::string> Describe(const Unlockable& unlockable);

    void OnUpdate() override;

private:
    void WatchCorners(const Engine::Input& input, const glm::vec2& screen);
    void DrawPanel(Engine::CanvasDraw& canvas);
    void DrawCollectionPage(Engine::CanvasDraw& canvas);
    void Trace(std::string_view action) const;
    void Trace(std::string_view action, std::string_view key, std::string_view value) const;
    void TraceNumber(std::string_view action, double amount) const;
    // The actions with their trace line.
    void DoUnlockAll();
    void DoLockAll();
    void DoNextUnlockable();
    void DoGems(int amount);
    void DoKeys(int amount);
    void DoSteering(float amount);

    std::function<std::string()> _replaySaver;
    std::string _message;
    float _messageSince = 0.0f;
    // The frame time, smoothed, for the panel's readout (milliseconds of real time).
    float _frameMs = 0.0f;
    float _worstFrameMs = 0.0f;
    float _worstAge = 0.0f;
    bool _open = false;
    bool _collectionPage = false;
    int _browsed = 0;
    int _cornersTapped = 0; // corners tapped in order so far
    float _lastCornerTap = 0.0f;
    std::vector<ObjectToggle> _toggles;
    std::vector<AnimationTrigger> _triggers;
    std::vector<std::string> _hookLabels; // the panel's buttons of the toggles, then the triggers
};

} // namespace Morvane
