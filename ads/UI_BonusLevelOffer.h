#pragma once
#include "platform/core/Component.h"

#include <functional>
#include <memory>

namespace Morvane {

class Unlockable;

// The start-screen offer of a bonus level: shows the level's boss character and lets the player
// enter the level or skip it. For now entering is always free; its screen (the bonusOffer screen,
// "Play" and "Skip") is bound by the game's screens, and the video entry comes with the ad offers.
class UI_BonusLevelOffer : public Engine::Component {
public:
    using Over = std::function<void(bool enter)>;

    // The current level is a bonus level.
    bool CanShow() const;
    // The offer's scene object is on screen.
    bool IsShowing() const;

    void Show(std::shared_ptr<Unlockable> character, Over onOver);
    void Hide();
    // The player entered (true to the callback) or skipped (false).
    void OnRvEnterRewarded() { Finish(true); }
    void Skip() { Finish(false); }

    const std::shared_ptr<Unlockable>& Character() const { return _character; }

private:
    void Finish(bool enter);

    Over _onOver;
    std::shared_ptr<Unlockable> _character;
};

} // namespace Morvane
