#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <functional>
#include <memory>

namespace Ads {
class RewardedVideoButton;
}

namespace Engine {
class SceneObject;
}

namespace Morvane {

class Unlockable;

// The start-screen offer of a bonus level: shows the level's boss character and lets the player
// enter the level or skip it. Entering is free ("Play") unless the remote switch
// "B_ENTER_BONUS_LEVEL_WITH_RV" asks a rewarded video for it: then the video button (its
// placement "BonusLevelEnter") enters the level once the video rewards, and the buttons hide while
// the video plays. Its screen (the bonusOffer screen: "Play", "PlayVideo" and "Skip") is bound by
// the game's screens, which show the free or the video entry as this offer says.
class UI_BonusLevelOffer : public Engine::Component {
public:
    using Over = std::function<void(bool enter)>;

    // The current level is a bonus level.
    bool CanShow() const;
    // The offer's scene object is on screen.
    bool IsShowing() const;

    // --- editor data: the video button that enters the level; its reward calls OnRvEnterRewarded.
    void SetRvButton(Ads::RewardedVideoButton* button);
    // Adds the video entry as the editor lays it out: a rewarded-video button on `element` (the
    // screen's video entry; without one, on a "EnterVideoButton" child of the offer), rewarding into
    // OnRvEnterRewarded, and a listener that hides the buttons while the video plays.
    Ads::RewardedVideoButton& AddRvButton(Engine::SceneObject* element = nullptr);
    Ads::RewardedVideoButton* RvButton() const { return _rvButton.Get(); }

    void Show(std::shared_ptr<Unlockable> character, Over onOver);
    void Hide();
    // Entering costs a video (the remote switch, read where the offer shows its buttons).
    bool EnterWithVideo() const;
    // The buttons: the free "Play" or the video button with "Skip".
    void ShowButtons(bool show);
    bool ButtonsShown() const { return _buttonsShown; }
    // The video's showing changed: the buttons hide while it plays.
    void OnShowRv(bool showing) { ShowButtons(!showing); }
    // The player entered (true to the callback) or skipped (false).
    void OnRvEnterRewarded() { Finish(true); }
    void Skip() { Finish(false); }

    const std::shared_ptr<Unlockable>& Character() const { return _character; }

private:
    void Finish(bool enter);

    Over _onOver;
    std::shared_ptr<Unlockable> _character;
    Engine::Ref<Ads::RewardedVideoButton> _rvButton;
    bool _buttonsShown = false;
};

} // namespace Morvane
