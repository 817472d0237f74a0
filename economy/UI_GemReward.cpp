/*
 * Drives one chest from tap to opened reward. Prepare binds it to a slot and sets its look; a tap
 * goes through Check, which either raises the locked event or hands over to Unlock. Unlock pays
 * first, raises its event, then starts the wait that ends in Activate, where the reward is shown.
 * Prepare has to run before a tap can do anything, since the slot starts at -1.
 */
#include "economy/UI_GemReward.h"

#include "economy/CurrencyKeys.h"
#include "economy/Rewards.h"
#include "flow/WaitTime.h"
#include "platform/core/SceneObject.h"
#include "ui/TextLabel.h"
#include "ui/UI_Button.h"

#include <string>
#include <utility>

namespace Morvane {

void UI_GemReward::SetParts(UI_Button* button, Engine::SceneObject* chest, Engine::SceneObject* reward,
                            TextLabel* text) {
    const bool listening = static_cast<bool>(_pressed);
    // The old listener has to go while _button still names the old button; with _pressed left set,
    // OnEnabled would also return early and never listen to the new one.
    if (listening) OnDisabled();
    _button = button;
    _chestObject = chest;
    _rewardObject = reward;
    _text = text;
    if (listening || Object().ActiveInHierarchy()) OnEnabled();
}

void UI_GemReward::OnCreated() {
    _wait = &Object().AddComponent<WaitTime>();
}

void UI_GemReward::OnEnabled() {
    // A second call adds no second listener, so one tap runs Check once.
    if (_pressed) return;
    if (UI_Button* button = _button.Get()) _pressed = button->OnPressed().Add([this] { Check(); }, this);
}

void UI_GemReward::OnDisabled() {
    if (UI_Button* button = _button.Get(); button && _pressed) button->OnPressed().Remove(_pressed);
    // Cleared even when the button is gone, or OnEnabled would take the chest for still listening.
    _pressed = {};
}

void UI_GemReward::Prepare(Rewards* rewards, int slot, bool startOpened, std::function<void()> onKeyUsed) {
    _rewards = rewards;
    _slot = slot;
    _startOpened = startOpened;
    _onKeyUsed = std::move(onKeyUsed);
    // A wait left from the previous reward would otherwise end in Activate and open the chest just
    // prepared.
    if (WaitTime* wait = _wait.Get()) wait->Stop();
    // A slot outside the list counts as no reward: with 9 awards, slots 0 to 8 are valid, and -1
    // or 9 gives an empty text and, unless startOpened is set, a shut chest.
    const bool valid = rewards && slot >= 0 && slot < static_cast<int>(rewards->Awards().size());
    const GemReward* reward = valid ? &rewards->Awards()[static_cast<std::size_t>(slot)] : nullptr;
    if (TextLabel* text = _text.Get()) {
        const std::string amount = reward ? std::to_string(reward->Amount()) : std::string();
        if (text->Text() != amount) text->SetText(amount);
    }
    ShowOpen(startOpened || (reward && reward->Claimed()));
}

int UI_GemReward::Amount() const {
    const Rewards* rewards = _rewards.Get();
    if (!rewards || _slot < 0 || _slot >= static_cast<int>(rewards->Awards().size())) return 0;
    return rewards->Awards()[static_cast<std::size_t>(_slot)].Amount();
}

void UI_GemReward::Check() {
    Rewards* rewards = _rewards.Get();
    if (_startOpened || !rewards || _slot < 0 || _slot >= static_cast<int>(rewards->Awards().size())) return;
    // A claimed reward ignores taps, which also covers taps made during the wait, as Unlock claims
    // before the wait begins.
    if (rewards->Awards()[static_cast<std::size_t>(_slot)].Claimed()) return;
    const CurrencyKeys* keys = CurrencyKeys::Instance();
    if (keys && keys->Currency() > 0) {
        Unlock();
        return;
    }
    _onLocked.Raise();
}

void UI_GemReward::Unlock() {
    // The key, the gems and the claimed flag are stored together, before anything is shown, so a
    // game closed during the wait loses nothing.
    if (CurrencyKeys* keys = CurrencyKeys::Instance()) {
        keys->DecreaseAndInvoke(1);
        keys->Save();
    }
    if (Rewards* rewards = _rewards.Get()) rewards->Claim(_slot);
    _onUnlocked.Raise();
    if (WaitTime* wait = _wait.Get())
        wait->Begin(_amountToWait, [this] { Activate(); });
    else
        Activate();
    // Runs after the wait has begun, so if the callback prepares this chest again, Prepare finds
    // that wait and stops it.
    if (_onKeyUsed) {
        const std::function<void()> onKeyUsed = _onKeyUsed; // it may prepare this chest again
        onKeyUsed();
    }
}

void UI_GemReward::Activate() {
    ShowOpen(true);
    // Raised after the swap, so listeners find the reward already shown.
    _onRewardDisplayed.Raise();
}

void UI_GemReward::ShowOpen(bool open) {
    _opened = open;
    // The chest object is active exactly while shut, so being active when open is wanted (or
    // inactive when not) is the state to change.
    if (Engine::SceneObject* chest = _chestObject.Get(); chest && chest->ActiveSelf() == open)
        chest->SetActive(!open);
    if (Engine::SceneObject* reward = _rewardObject.Get(); reward && reward->ActiveSelf() != open)
        reward->SetActive(open);
}

} // namespace Morvane
