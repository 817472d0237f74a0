#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Image;
class ModelView;
class SceneObject;
} // namespace Engine

namespace Game::Meta {
class PlayerSave;
}

namespace Morvane {

class BuiltScreen;
class TextLabel;
class UI_Button;
class UI_UnlockableAd;
class Unlockable;

// The screen that shows a newly won creature, its model turning, and lets the player claim it
// (for a video, or for free on a bonus level's free path) or skip it. It sits on the root of its
// screen file ("monsterUnlock"), bound by element name:
//   MonsterUnlockModel    the creature's model (a model view)
//   MonsterUnlockName     its name
//   MonsterUnlockVideo    claim for a video (with MonsterUnlockVideoLabel: greyed, "No video right
//                         now", while no video can be shown); MonsterUnlockFree: claim for free;
//                         MonsterUnlockSkip
//   MonsterUnlockMessage  what happened to a video: "The video did not finish", "No video right now"
// Showing the screen enables it: while enabled the unlock ad listens to the video callbacks, and the
// screen listens to the ad only while a claim is under way. A video that fails or is closed before
// its end gives nothing and brings the buttons back. The decision (claimed or skipped) raises
// OnOver once; the owner then hides the screen.
class UI_MonsterUnlockScreen : public Engine::Component {
public:
    // What the message line says about the last video.
    enum class Notice { None, VideoFailed, VideoClosed };

    // --- editor data
    std::shared_ptr<Game::Meta::PlayerSave> playerSave;
    Engine::Ref<Engine::ModelView> monsterUnlockedModelRoot;
    Engine::Ref<UI_Button> skipMonster, unlockMonster, getFreeMonster;
    Engine::Ref<UI_UnlockableAd> unlockableAd;
    Engine::Ref<TextLabel> nameLabel, messageLabel, videoLabel;
    Engine::Ref<Engine::Image> videoImage;

    // Binds the elements of its screen and makes its unlock ad; faults name a missing element.
    void Bind(BuiltScreen& screen);
    const std::vector<std::string>& Faults() const { return _faults; }

    // Shows `unlockable`; free: only the free claim is offered, and the progression stays.
    void Show(std::shared_ptr<Unlockable> unlockable, bool isFree);
    // Hides the screen (what the owner does once OnOver was raised).
    void Hide();

    bool IsShowing() const;
    bool IsFree() const { return _isFree; }
    bool HasSkipped() const { return _hasSkipped; }
    void SetHasSkipped(bool skipped) { _hasSkipped = skipped; }
    // A claim's video is asked for or playing.
    bool Claiming() const { return _claiming; }
    Notice CurrentNotice() const { return _notice; }
    const std::shared_ptr<Unlockable>& Shown() const { return _unlockable; }
    // How many times the screen was shown since the start (a new showing has a new number).
    int Showings() const { return _showings; }
    Engine::Event<>& OnOver() { return _onOver; }

    // The buttons.
    void OnClaim();
    void UnlockMonster();
    void SkipMonster();

    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateUpdate() override;

private:
    void ShowButtons(bool show);
    void Display(const std::shared_ptr<Unlockable>& unlockable);
    void ListenToAd(bool listen);
    void OnAdClosed();
    void OnClaimFailed();
    void Over();
    void SetNotice(Notice notice);

    bool _isFree = false;
    bool _rvTaken = false;
    bool _hasSkipped = false;
    bool _claiming = false;
    bool _advances = false; // a claim or skip moves the progression on (see Show)
    bool _bound = false;
    int _showings = 0;
    int _videoShown = -1; // the video button's look: 1 available, 0 not, -1 not drawn yet
    Notice _notice = Notice::None;
    std::shared_ptr<Unlockable> _unlockable;
    Engine::Event<> _onOver;
    Engine::Subscription _claimPressed, _skipPressed, _freePressed;
    Engine::Subscription _adCompleted, _adFailed, _adClosed;
    bool _listening = false;
    std::vector<std::string> _faults;
};

} // namespace Morvane
