#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <functional>

namespace Engine {
class SceneObject;
}

namespace Morvane {

class Rewards;
class TextLabel;
class UI_Button;
class WaitTime;

// One chest of the chest room, on its element: shut while its reward is unclaimed; a tap with a
// key spends the key, pays the reward at once and shows it open after a short wait; a tap without
// a key only answers that it is locked. A display-only chest (the room's best prize) is open from
// the start and ignores taps.
class UI_GemReward : public Engine::Component {
public:
    static constexpr float DEFAULT_WAIT = 0.45f;

    // --- editor data
    void SetParts(UI_Button* button, Engine::SceneObject* chest, Engine::SceneObject* reward,
                  TextLabel* text);
    float _amountToWait = DEFAULT_WAIT;

    // Shows the reward in `slot` of `rewards`; `onKeyUsed` runs right after a key was spent here.
    void Prepare(Rewards* rewards, int slot, bool startOpened, std::function<void()> onKeyUsed);
    // The chest was tapped.
    void Check();
    bool Opened() const { return _opened; }
    int Slot() const { return _slot; }
    // The gems of its reward (0 without one).
    int Amount() const;

    Engine::Event<>& OnRewardDisplayed() { return _onRewardDisplayed; }
    Engine::Event<>& OnLocked() { return _onLocked; }
    Engine::Event<>& OnUnlocked() { return _onUnlocked; }

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Unlock();
    void Activate();
    void ShowOpen(bool open);

    Engine::Ref<UI_Button> _button;
    Engine::Ref<Engine::SceneObject> _chestObject, _rewardObject;
    Engine::Ref<TextLabel> _text;
    Engine::Ref<WaitTime> _wait;
    Engine::Ref<Rewards> _rewards;
    Engine::Subscription _pressed;
    std::function<void()> _onKeyUsed;
    int _slot = -1;
    bool _startOpened = false;
    bool _opened = false;
    Engine::Event<> _onRewardDisplayed, _onLocked, _onUnlocked;
};

} // namespace Morvane
