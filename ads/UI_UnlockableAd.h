#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
struct AdReward;
}

namespace Morvane {

class Unlockable;

// The video part of an unlock card or screen: a rewarded video, and the unlockable counts as
// granted. The grant is stored (its watched-ad flag) the moment the video rewards, before anything
// else happens, so an interruption between the reward and the unlock still unlocks it at the next
// load. Its video is asked under "Monster_Unlocked_Ad_<Name>" (also its analytics name), and a
// reward for another placement is not taken. One listens at a time: Subscribed is shared by all.
class UI_UnlockableAd : public Engine::Component {
public:
    static constexpr const char* REWARDED_NAME_1 = "Monster_Unlocked_Ad_";

    static bool Subscribed() { return _subscribed; }
    const std::string& RewardName() const { return _rewardName; }

    void Initialize(std::shared_ptr<Unlockable> unlockable);
    void Subscribe();
    void Unsubscribe();
    // Asks for the video; `onCompleted` runs once it rewarded.
    void TryShowAd(std::function<void()> onCompleted);
    void AdSuggested();

    Engine::Event<>& OnAdCompleted() { return _onAdCompleted; }
    Engine::Event<>& OnAdFailed() { return _onAdFailed; }
    Engine::Event<>& OnAdClosed() { return _onAdClosed; }

    void OnDestroyed() override;

private:
    bool Mine(const std::string& placement) const { return placement.empty() || placement == _rewardName; }
    void AdTriggered(const std::string& placement);
    void AdOpened(const std::string& placement);
    void AdFailed(const std::string& placement);
    void AdCompleted(const Engine::AdReward& reward);
    void AdClosed(const std::string& placement);

    static inline bool _subscribed = false;
    bool _mine = false; // this instance's handlers are in
    bool _finishedWatchingAd = false;
    std::string _rewardName = REWARDED_NAME_1;
    std::shared_ptr<Unlockable> _unlockable;
    std::function<void()> _onCompleted;
    Engine::Event<> _onAdCompleted, _onAdFailed, _onAdClosed;
};

} // namespace Morvane
