#pragma once
#include "platform/core/Component.h"
#include "platform/input/Input.h"

#include <functional>
#include <glm/vec2.hpp>
#include <string>

namespace Engine {
class CanvasDraw;
}

namespace Morvane {

// The hidden tools testers use on a build: a panel with level, currency and damage switches, and
// a few keyboard hooks. Players never see it by accident: it opens with the back-quote key or by
// tapping the four corners of the screen clockwise from the top left, each tap within two seconds
// of the one before; an invisible square of 15% of the screen's short side counts as a corner.
//
// Keyboard hooks (always on, for desktop builds): K adds three keys, = and - raise and lower the
// current rider's steering gain by 0.2.
class TesterTools : public Engine::Component {
public:
    static constexpr Engine::Key PANEL_KEY = Engine::Key::BackQuote;
    static constexpr Engine::Key ADD_KEYS_KEY = Engine::Key::K;
    static constexpr Engine::Key MORE_STEERING_KEY = Engine::Key::Equals;
    static constexpr Engine::Key LESS_STEERING_KEY = Engine::Key::Minus;
    static constexpr float CORNER_SHARE = 0.15f;
    static constexpr float CORNER_WINDOW = 2.0f; // seconds between corner taps
    static constexpr float STEERING_STEP = 0.2f;
    static constexpr int GEMS_STEP = 100;

    static constexpr float MESSAGE_SECONDS = 4.0f; // how long the panel shows what its last action said

    bool IsOpen() const { return _open; }
    // What "Save replay" does: writes the run's recording and says where (or what failed). Without
    // one, as in headless runs, the button says that nothing is recorded.
    void SetReplaySaver(std::function<std::string()> saver) { _replaySaver = std::move(saver); }
    void SaveReplay();
    const std::string& Message() const { return _message; }
    void SetOpen(bool open) { _open = open; }

    // The panel's actions, also what its buttons do.
    static void NextLevel();
    static void PreviousLevel();
    static void RestartLevel();
    static void ChangeGems(int amount);
    static void ChangeKeys(int amount);
    static void ChangeSteering(float amount);
    static void SetHitPointsChangeable(bool changeable);

    void OnUpdate() override;

private:
    void WatchCorners(const Engine::Input& input, const glm::vec2& screen);
    void DrawPanel(Engine::CanvasDraw& canvas);

    std::function<std::string()> _replaySaver;
    std::string _message;
    float _messageSince = 0.0f;
    bool _open = false;
    int _cornersTapped = 0; // corners tapped in order so far
    float _lastCornerTap = 0.0f;
};

} // namespace Morvane
