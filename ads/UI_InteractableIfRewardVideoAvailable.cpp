/*
 * Passes the ad service's video availability on to a canvas group and three events, from OnEnabled
 * until OnDisabled.
 */
#include "ads/UI_InteractableIfRewardVideoAvailable.h"

#include "platform/core/Scene.h"
#include "platform/service/AdService.h"

namespace Ads {

void UI_InteractableIfRewardVideoAvailable::OnEnabled() {
    Engine::AdService& ads = Engine::AdService::Of(GetScene());
    // The event reports only later changes, so the present state is applied first.
    SetInteractable(ads.IsRewardedVideoAvailable());
    _availability = ads.OnRewardedVideoAvailabilityChanged().Add(
        [this](bool available, const std::string&) { SetInteractable(available); }, this);
}

void UI_InteractableIfRewardVideoAvailable::OnDisabled() {
    // The service may be gone at teardown; the subscription is cleared either way.
    if (Engine::AdService* ads = GetScene().FindService<Engine::AdService>())
        ads->OnRewardedVideoAvailabilityChanged().Remove(_availability);
    _availability = {};
}

void UI_InteractableIfRewardVideoAvailable::SetInteractable(bool interactable) {
    // Without a group the events below still run.
    if (IInteractableGroup* group = _group.Get()) {
        group->SetInteractable(interactable);
        group->SetAlpha(interactable ? 1.0f : UNAVAILABLE_ALPHA);
    }
    _onChanged.Raise(interactable);
    if (interactable)
        _onTrue.Raise();
    else
        _onFalse.Raise();
}

} // namespace Ads
