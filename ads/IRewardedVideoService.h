#pragma once
#include "platform/service/ServiceRegistry.h"

#include <functional>
#include <string>
#include <string_view>

namespace Ads {

class IRewardedVideoListener;

// The game's rewarded-video service, found in the data store's service registry. Components that
// want videos or their news look it up there (it may be absent: they then stay inert).
class IRewardedVideoService : public Engine::IService {
public:
    virtual bool isRewardedVideoAdAvailable() const = 0;
    virtual bool isRewardedVideoAdShowing() const = 0;
    virtual const std::string& currentRewardedVideoAdPlacement() const = 0;
    virtual void AddListener(IRewardedVideoListener& listener) = 0;
    virtual void RemoveListener(IRewardedVideoListener& listener) = 0;
    // A video of `placement` is offered to the player (nothing is asked of the outside service).
    virtual void InformAdVideoSuggested(std::string_view placement) = 0;
    // Asks for a video of `placement`; `onRewarded` runs when it rewards. False while another
    // video of the service is showing.
    virtual bool ShowRewardedVideo(std::string_view placement, std::function<void()> onRewarded) = 0;
};

} // namespace Ads
