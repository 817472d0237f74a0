#pragma once
#include <string>

namespace Ads {

// What the rewarded-video service tells its listeners. The six placement callbacks carry the game
// placement the service is showing (empty when the video was asked for elsewhere); the last two
// follow the service's showing flag and the outside service's availability.
class IRewardedVideoListener {
public:
    virtual ~IRewardedVideoListener() = default;

    virtual void OnRewardedVideoAdSuggested(const std::string& placement) = 0;
    virtual void OnRewardedVideoAdStarted(const std::string& placement) = 0;
    virtual void OnRewardedVideoAdClicked(const std::string& placement) = 0;
    virtual void OnRewardedVideoAdRewarded(const std::string& placement) = 0;
    virtual void OnRewardedVideoAdClosed(const std::string& placement) = 0;
    virtual void OnRewardedVideoAdShowFailed(const std::string& placement) = 0;
    virtual void OnRewardedVideoAdShowingChanged(bool value) = 0;
    virtual void OnRewardedVideoAvailabilityChanged(bool value) = 0;
};

} // namespace Ads
