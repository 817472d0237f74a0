/*
 * Joins the rewarded-video service as a listener at the start, turns what it is told into event
 * names, and leaves the service again on destruction. Without a registered service it sends
 * nothing.
 */
#include "ads/QuorexRewardedVideoAnalytics.h"

#include "ads/IRewardedVideoService.h"
#include "flow/Debugger.h"
#include "platform/core/Scene.h"
#include "platform/service/Analytics.h"
#include "platform/service/DataStore.h"

namespace Ads {

void QuorexRewardedVideoAnalytics::OnStart() {
    rvService = Engine::DataStore::Of(GetScene()).Services().Get<IRewardedVideoService>();
    if (IRewardedVideoService* service = rvService.Get()) {
        service->AddListener(*this);
        _listening = true;
    }
}

void QuorexRewardedVideoAnalytics::OnDestroyed() {
    if (_listening)
        if (IRewardedVideoService* service = rvService.Get()) service->RemoveListener(*this);
    _listening = false;
}

// The placement "BonusLevelEnter" with OpenedSuffix gives "Rewarded:BonusLevelEnter:Opened", which
// goes to the analytics and to the debug log.
void QuorexRewardedVideoAnalytics::Send(const std::string& placement, const std::string& suffix) {
    std::string name = EventPrefix;
    name += placement;
    name += suffix;
    GetScene().Service<Engine::Analytics>().TrackDesignEvent(name, 0.0f);
    Morvane::Debugger::Logger<Morvane::DebugLogger>().Log(name, &Object());
}

} // namespace Ads
