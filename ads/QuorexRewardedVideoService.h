#pragma once
#include "ads/IRewardedVideoService.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
struct AdReward;
}

namespace Ads {

// The game's layer over the outside service's rewarded videos. It registers itself in the data
// store's service registry when created, remembers which game placement it is showing, and relays
// the outside service's global callbacks to its listeners under that placement (newest listener
// first; a listener may remove itself from inside a callback). At most one of its videos shows at a
// time; a second request while one shows is refused with an error in the engine's log.
//
// A watched video yields, as the outside service reports it: showing true, started, rewarded
// (listeners, then the caller's callback), closed, showing false. A video closed early or failed
// rewards nothing: its callback is forgotten with it, so a later reward (of a video a screen showed
// directly) never runs it. Videos shown directly by screens reach the listeners too, with the
// service's placement of the moment (empty when none of its own is showing).
//
// Every request and outcome goes to the run's trace as kind "rewarded":
//   {"event":"request","placement":"WatchSkinVideo:boar","accepted":true}
//   {"event":"started"|"clicked"|"rewarded"|"closed"|"failed","placement":"WatchSkinVideo:boar"}
//   {"event":"showing","value":true}, {"event":"available","value":false}
class QuorexRewardedVideoService : public Engine::Component, public IRewardedVideoService {
public:
    bool isRewardedVideoAdAvailable() const override { return m_isRewardedVideoAdAvailable.value_or(false); }
    bool isRewardedVideoAdShowing() const override { return m_isRewardedVideoAdShowing.value_or(false); }
    const std::string& currentRewardedVideoAdPlacement() const override { return _currentPlacement; }
    void AddListener(IRewardedVideoListener& listener) override;
    void RemoveListener(IRewardedVideoListener& listener) override;
    void InformAdVideoSuggested(std::string_view placement) override;
    bool ShowRewardedVideo(std::string_view placement, std::function<void()> onRewarded) override;

    std::size_t ListenerCount() const;

    void OnCreated() override;
    void OnDestroyed() override;

private:
    template <typename Fn> void Notify(Fn fn);
    void SetAvailable(bool value);
    void SetShowing(bool value);
    void Trace(const char* event, const std::string& placement) const;
    void TraceValue(const char* event, bool value) const;

    void OnAvailabilityChanged(bool available);
    void OnStarted();
    void OnClicked();
    void OnRewarded();
    void OnClosed();
    void OnShowFailed();

    std::optional<bool> m_isRewardedVideoAdAvailable;
    std::optional<bool> m_isRewardedVideoAdShowing;
    std::string _currentPlacement;
    std::vector<IRewardedVideoListener*> listeners;
    std::function<void()> currentOnRewardedVideoAdRewardedCallback;
    bool _subscribed = false;
    int _notifying = 0; // notifications under way (one may start another)
};

} // namespace Ads
