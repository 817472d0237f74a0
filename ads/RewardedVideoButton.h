#pragma once
#include "ads/IRewardedVideoListener.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "ui/UI_Button.h"

#include <string>

namespace Ads {

class IRewardedVideoService;

// A button that asks the rewarded-video service for a video of its placement and runs its reward
// event when the video rewards. While no video can be shown (no service, one already showing, none
// available) it is disabled by its mode: not interactable (the default), its object hidden, or
// left as it is. Each time it turns from not offered to offered it tells the service the video was
// suggested (the analytics count it). A press disables it at once and asks for the video after
// `delay` seconds. Presses while it is not interactable do nothing.
class RewardedVideoButton : public Morvane::UI_Button, public IRewardedVideoListener {
public:
    enum class ButtonDisableMode { None = 0, SetInteractable = 1, SetGameObjectActive = 2 };

    using Morvane::UI_Button::UI_Button;

    // --- editor data (or set by code)
    std::string placement;
    ButtonDisableMode buttonDisableMode = ButtonDisableMode::SetInteractable;
    float delay = 0.0f; // seconds from the press to the request
    // Runs when the video rewards.
    Engine::Event<>& OnRewardedVideoAdRewardedCallback() { return _onRewarded; }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // The service is known (it was found before the first tick).
    bool HasService() const;

    // The canvas group above it changed (shown, hidden, made interactable).
    void OnCanvasGroupChanged();
    void OnButtonClicked();
    void ShowVideo();
    void UpdateButtonStatus();

    void OnCreated() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    void OnRewardedVideoAdSuggested(const std::string&) override {}
    void OnRewardedVideoAdStarted(const std::string&) override {}
    void OnRewardedVideoAdClicked(const std::string&) override {}
    void OnRewardedVideoAdRewarded(const std::string&) override {}
    void OnRewardedVideoAdClosed(const std::string&) override {}
    void OnRewardedVideoAdShowFailed(const std::string&) override {}
    void OnRewardedVideoAdShowingChanged(bool) override { UpdateButtonStatus(); }
    void OnRewardedVideoAvailabilityChanged(bool) override { UpdateButtonStatus(); }

private:
    Engine::Routine ShowAfter(float seconds);

    Engine::Ref<IRewardedVideoService> rvService;
    bool _listening = false;
    bool informedOffered = true;
    bool prevButtonState = false;
    bool _interactable = true;
    Engine::Subscription _clicked;
    Engine::Event<> _onRewarded;
};

} // namespace Ads
