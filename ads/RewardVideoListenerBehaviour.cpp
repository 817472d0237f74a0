/*
 * Listens to the rewarded-video service between OnEnabled and OnDisabled and raises its own events
 * for the placement of one button.
 */
#include "ads/RewardVideoListenerBehaviour.h"

#include "ads/IRewardedVideoService.h"
#include "ads/RewardedVideoButton.h"
#include "platform/core/Scene.h"
#include "platform/service/DataStore.h"

namespace Ads {

void RewardVideoListenerBehaviour::SetButton(RewardedVideoButton* button) {
    rvButton = button;
}

void RewardVideoListenerBehaviour::OnEnabled() {
    _rvService = Engine::DataStore::Of(GetScene()).Services().Get<IRewardedVideoService>();
    if (IRewardedVideoService* service = _rvService.Get()) service->AddListener(*this);
}

void RewardVideoListenerBehaviour::OnDisabled() {
    if (IRewardedVideoService* service = _rvService.Get()) service->RemoveListener(*this);
    // The next OnEnabled looks the service up afresh, so one registered in the meantime is found.
    _rvService = nullptr;
}

// The placement must match exactly; with no button set, or with the button gone, placement news is
// dropped.
void RewardVideoListenerBehaviour::Relay(const std::string& placement, Engine::Event<>& event) {
    const RewardedVideoButton* button = rvButton.Get();
    if (button && placement == button->placement) event.Raise();
}

} // namespace Ads
