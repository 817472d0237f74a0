#pragma once
#include "ads/IRewardedVideoListener.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace Ads {

class IRewardedVideoService;

// Reports the videos of the rewarded-video service to the analytics as design events of value 0,
// "Rewarded:" + placement + ":Suggested" / ":Opened" / ":Failed" / ":Taken" / ":Closed" (no level
// number). A video a screen shows directly reaches it too, with the empty placement
// ("Rewarded::Opened").
class QuorexRewardedVideoAnalytics : public Engine::Component, public IRewardedVideoListener {
public:
    const std::string EventPrefix = "Rewarded:";
    const std::string SuggestedSuffix = ":Suggested";
    const std::string OpenedSuffix = ":Opened";
    const std::string FailedSuffix = ":Failed";
    const std::string RewardedSuffix = ":Taken";
    const std::string ClosedSuffix = ":Closed";

    void OnStart() override;
    void OnDestroyed() override;

    void OnRewardedVideoAdSuggested(const std::string& placement) override {
        Send(placement, SuggestedSuffix);
    }
    void OnRewardedVideoAdStarted(const std::string& placement) override { Send(placement, OpenedSuffix); }
    void OnRewardedVideoAdClicked(const std::string&) override {}
    void OnRewardedVideoAdRewarded(const std::string& placement) override { Send(placement, RewardedSuffix); }
    void OnRewardedVideoAdClosed(const std::string& placement) override { Send(placement, ClosedSuffix); }
    void OnRewardedVideoAdShowFailed(const std::string& placement) override { Send(placement, FailedSuffix); }
    void OnRewardedVideoAdShowingChanged(bool) override {}
    void OnRewardedVideoAvailabilityChanged(bool) override {}

private:
    void Send(const std::string& placement, const std::string& suffix);

    Engine::Ref<IRewardedVideoService> rvService;
    bool _listening = false;
};

} // namespace Ads
