/*
 * Plays the video of one unlockable and reports how it went. Initialize sets the placement name,
 * TryShowAd puts the handlers in and asks for the video, and the callbacks pass through Mine
 * before they do anything. A reward goes to the unlockable, the analytics, the event and the
 * caller's callback, in that order. The handlers stay in afterwards until Unsubscribe or
 * destruction.
 */
#include "ads/UI_UnlockableAd.h"

#include "ads/VanticEvents.h"
#include "meta/Unlockable.h"
#include "platform/service/AdService.h"

namespace Morvane {

void UI_UnlockableAd::Initialize(std::shared_ptr<Unlockable> unlockable) {
    _unlockable = std::move(unlockable);
    // An unlockable named "Wolf" gives "Monster_Unlocked_Ad_Wolf", and a null one the bare prefix.
    // Call this before TryShowAd, as callbacks are matched against this name.
    _rewardName = std::string(REWARDED_NAME_1) + (_unlockable ? _unlockable->Name : std::string());
}

void UI_UnlockableAd::Subscribe() {
    if (_subscribed) Unsubscribe();
    Engine::AdService& ads = Engine::AdService::Of(GetScene());
    // Another instance can clear the shared flag while these handlers are still in; _mine then
    // keeps them from being added twice.
    if (!_mine) {
        ads.OnRewardedVideoRewarded().Add([this](const Engine::AdReward& r) { AdCompleted(r); }, this);
        ads.OnRewardedVideoClicked().Add([this](const std::string& p) { AdTriggered(p); }, this);
        ads.OnRewardedVideoStarted().Add([this](const std::string& p) { AdOpened(p); }, this);
        ads.OnRewardedVideoShowFailed().Add([this](const std::string& p) { AdFailed(p); }, this);
        ads.OnRewardedVideoClosed().Add([this](const std::string& p) { AdClosed(p); }, this);
    }
    _mine = true;
    _subscribed = true;
}

void UI_UnlockableAd::Unsubscribe() {
    _subscribed = false;
    if (!_mine) return;
    _mine = false;
    Engine::AdService& ads = Engine::AdService::Of(GetScene());
    ads.OnRewardedVideoRewarded().RemoveOwner(this);
    ads.OnRewardedVideoClicked().RemoveOwner(this);
    ads.OnRewardedVideoStarted().RemoveOwner(this);
    ads.OnRewardedVideoShowFailed().RemoveOwner(this);
    ads.OnRewardedVideoClosed().RemoveOwner(this);
}

void UI_UnlockableAd::OnDestroyed() {
    // An instance without handlers must not clear the flag that another one has set.
    if (_mine) Unsubscribe();
}

void UI_UnlockableAd::TryShowAd(std::function<void()> onCompleted) {
    // The handlers and the callback are both in place before the request, so even an immediate
    // answer from the service finds them.
    Subscribe();
    _onCompleted = std::move(onCompleted);
    Engine::AdService::Of(GetScene()).ShowRewardedVideo(_rewardName);
}

void UI_UnlockableAd::AdSuggested() {
    if (VanticEvents* events = VanticEvents::Instance()) events->RewardSuggested(_rewardName);
}

void UI_UnlockableAd::AdTriggered(const std::string& placement) {
    if (!Mine(placement)) return;
    if (VanticEvents* events = VanticEvents::Instance()) events->RewardTriggered(_rewardName);
}

void UI_UnlockableAd::AdOpened(const std::string& placement) {
    if (!Mine(placement)) return;
    if (VanticEvents* events = VanticEvents::Instance()) events->RewardOpened(_rewardName);
}

void UI_UnlockableAd::AdFailed(const std::string& placement) {
    if (!Mine(placement)) return;
    if (VanticEvents* events = VanticEvents::Instance()) events->RewardFailed(_rewardName);
    _onAdFailed.Raise();
}

void UI_UnlockableAd::AdCompleted(const Engine::AdReward& reward) {
    if (!Mine(reward.placement)) return;
    // Stored first: whatever happens next, the next load unlocks it.
    if (_unlockable) _unlockable->SetWatchedAd();
    if (VanticEvents* events = VanticEvents::Instance()) {
        // Kept per instance, so another card's first reward counts as a first one too.
        if (!_finishedWatchingAd) events->RewardFirstTakenEver(_rewardName);
        events->RewardTaken(_rewardName);
    }
    _finishedWatchingAd = true;
    _onAdCompleted.Raise();
    // Moved to a local first, so the callback may call TryShowAd again and store a new one while
    // it runs.
    if (std::function<void()> completed = std::move(_onCompleted)) completed();
}

void UI_UnlockableAd::AdClosed(const std::string& placement) {
    if (!Mine(placement)) return;
    _onAdClosed.Raise();
    if (VanticEvents* events = VanticEvents::Instance()) events->RewardClosed(_rewardName);
}

} // namespace Morvane
