/*
 * Declares a component that translates listener callbacks into bindable events. The placement
 * callbacks go through Relay, which compares the placement with that of the button given to
 * SetButton, while the showing and availability callbacks raise their events directly. The service
 * is held only while the component is enabled, so nothing is raised for news that arrives while it
 * is disabled.
 */
#pragma once
#include "ads/IRewardedVideoListener.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Ads {

class IRewardedVideoService;
class RewardedVideoButton;

// Turns the rewarded-video service's news, while enabled, into events the editor binds: the six
// placement moments of its button's placement, and every change of the showing flag and of the
// availability.
class RewardVideoListenerBehaviour : public Engine::Component, public IRewardedVideoListener {
public:
    // --- editor data
    void SetButton(RewardedVideoButton* button);
    // The events are handed out by reference, so handlers are bound to this component's own events
    // and must not use the reference after it is gone.
    Engine::Event<>& onSuggested() { return _onSuggested; }
    Engine::Event<>& onStarted() { return _onStarted; }
    Engine::Event<>& onClicked() { return _onClicked; }
    Engine::Event<>& onRewarded() { return _onRewarded; }
    Engine::Event<>& onClosed() { return _onClosed; }
    Engine::Event<>& onShowFailed() { return _onShowFailed; }
    Engine::Event<bool>& onShowingChanged() { return _onShowingChanged; }
    Engine::Event<bool>& onAvailabilityChanged() { return _onAvailabilityChanged; }

    void OnEnabled() override;
    void OnDisabled() override;

    // If the button's placement is "BonusLevelEnter", a suggestion for "ChestRoomMoreKeys" raises
    // nothing.
    void OnRewardedVideoAdSuggested(const std::string& placement) override { Relay(placement, _onSuggested); }
    void OnRewardedVideoAdStarted(const std::string& placement) override { Relay(placement, _onStarted); }
    void OnRewardedVideoAdClicked(const std::string& placement) override { Relay(placement, _onClicked); }
    void OnRewardedVideoAdRewarded(const std::string& placement) override { Relay(placement, _onRewarded); }
    void OnRewardedVideoAdClosed(const std::string& placement) override { Relay(placement, _onClosed); }
    void OnRewardedVideoAdShowFailed(const std::string& placement) override {
        Relay(placement, _onShowFailed);
    }
    // Not filtered by placement: it is raised for any video of the service, even with no button
    // set.
    void OnRewardedVideoAdShowingChanged(bool value) override { _onShowingChanged.Raise(value); }
    void OnRewardedVideoAvailabilityChanged(bool value) override { _onAvailabilityChanged.Raise(value); }

private:
    void Relay(const std::string& placement, Engine::Event<>& event);

    // A handle rather than a plain pointer, so Relay can test whether the button still exists.
    Engine::Ref<RewardedVideoButton> rvButton;
    // Set in OnEnabled and emptied in OnDisabled; empty too when no service is registered.
    Engine::Ref<IRewardedVideoService> _rvService;
    Engine::Event<> _onSuggested, _onStarted, _onClicked, _onRewarded, _onClosed, _onShowFailed;
    Engine::Event<bool> _onShowingChanged, _onAvailabilityChanged;
};

} // namespace Ads
