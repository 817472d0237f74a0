/*
 * Drives a button that offers a rewarded video. OnStart finds the service, and UpdateButtonStatus
 * then shows, hides or enables the button by the service's state and reports a new offer. A press
 * goes through OnButtonClicked, at once or after the delay, to ShowVideo, whose reward callback
 * raises _onRewarded. The buttonDisableMode decides how an unavailable or just pressed button
 * looks.
 */
#include "ads/RewardedVideoButton.h"

#include "ads/IRewardedVideoService.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/service/DataStore.h"

namespace Ads {

bool RewardedVideoButton::HasService() const {
    return rvService.Get() != nullptr;
}

void RewardedVideoButton::OnCreated() {
    _clicked = OnPressed().Add([this] { OnButtonClicked(); }, this);
}

void RewardedVideoButton::OnStart() {
    rvService = Engine::DataStore::Of(GetScene()).Services().Get<IRewardedVideoService>();
    if (IRewardedVideoService* service = rvService.Get()) {
        service->AddListener(*this);
        _listening = true;
    }
    UpdateButtonStatus();
}

void RewardedVideoButton::OnEnabled() {
    Morvane::UI_Button::OnEnabled();
    // Before OnStart has looked the service up there is nothing to judge by; OnStart makes the
    // first update itself.
    if (HasService()) UpdateButtonStatus();
}

void RewardedVideoButton::OnDisabled() {
    Morvane::UI_Button::OnDisabled();
    // Forgets the offer, so the button reports a new one when it is enabled again with a video
    // available.
    informedOffered = false;
    prevButtonState = false;
}

void RewardedVideoButton::OnDestroyed() {
    if (_listening)
        if (IRewardedVideoService* service = rvService.Get()) service->RemoveListener(*this);
    _listening = false;
}

void RewardedVideoButton::OnCanvasGroupChanged() {
    if (Object().ActiveInHierarchy() && Enabled() && HasService() &&
        buttonDisableMode == ButtonDisableMode::SetInteractable)
        UpdateButtonStatus();
}

void RewardedVideoButton::OnButtonClicked() {
    if (!_interactable) return;
    switch (buttonDisableMode) {
    case ButtonDisableMode::SetGameObjectActive:
        // Switching the object off also makes the active test below fail, so in this mode the
        // video is asked for at once, whatever the delay.
        Object().SetActive(false);
        break;
    case ButtonDisableMode::SetInteractable:
        // Blocks a second press while the delay runs or the video is being asked for.
        _interactable = false;
        informedOffered = false;
        break;
    case ButtonDisableMode::None:
        break;
    }
    if (delay > 0.0f && Object().ActiveInHierarchy())
        StartRoutine(ShowAfter(delay));
    else
        ShowVideo();
}

Engine::Routine RewardedVideoButton::ShowAfter(float seconds) {
    co_await Engine::Wait(seconds);
    ShowVideo();
}

void RewardedVideoButton::ShowVideo() {
    IRewardedVideoService* service = rvService.Get();
    if (!service) return;
    // The reward may come frames later: the button is reached through a handle.
    service->ShowRewardedVideo(placement, [self = Engine::Ref<RewardedVideoButton>(this)] {
        if (RewardedVideoButton* button = self.Get()) button->_onRewarded.Raise();
    });
}

// A missing service counts as unavailable, so the button is hidden or made non-interactable; in
// mode None neither changes.
void RewardedVideoButton::UpdateButtonStatus() {
    const IRewardedVideoService* service = rvService.Get();
    const bool available =
        service && !service->isRewardedVideoAdShowing() && service->isRewardedVideoAdAvailable();
    switch (buttonDisableMode) {
    case ButtonDisableMode::SetGameObjectActive:
        Object().SetActive(available);
        break;
    case ButtonDisableMode::SetInteractable:
        _interactable = available;
        informedOffered = false;
        break;
    case ButtonDisableMode::None:
        break;
    }
    bool state = false;
    if (Object().ActiveInHierarchy()) {
        state = _interactable;
        if (_interactable && !informedOffered) {
            // An offer is reported only when the button turns from unusable to usable. In
            // SetInteractable mode, availability false, true, true reports once, at the second
            // update: at the third, prevButtonState is already true although informedOffered was
            // reset.
            if (!prevButtonState && rvService) {
                if (IRewardedVideoService* offered = rvService.Get())
                    offered->InformAdVideoSuggested(placement);
                informedOffered = true;
            }
            state = true;
        }
    }
    // An inactive object is stored as false, so becoming active and interactable later counts as a
    // fresh change.
    prevButtonState = state;
}

} // namespace Ads
