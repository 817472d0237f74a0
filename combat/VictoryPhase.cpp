/*
 * Carries the game from a won level to its next phase, with an interstitial in between when one is
 * due. CallBegin reports the level, subscribes to the ad service and then either shows the ad or
 * calls Continue at once; after an ad, the load-failed, show-failed and closed callbacks call
 * Continue instead. Continue saves first and then picks the next phase by the number of keys. The
 * subscriptions last until OnEnded drops them.
 */
#include "combat/VictoryPhase.h"

#include "ads/AdManager.h"
#include "ads/VanticEvents.h"
#include "economy/CurrencyGems.h"
#include "economy/CurrencyKeys.h"
#include "economy/ProgressPhase.h"
#include "economy/Rewards.h"
#include "economy/RewardsPhase.h"
#include "flow/Debugger.h"
#include "flow/LevelSequence.h"
#include "meta/Unlockables.h"
#include "platform/core/Scene.h"
#include "platform/service/AdService.h"

namespace Morvane {

void VictoryPhase::SetUnlockables(Unlockables* unlockables) {
    _unlockables = unlockables;
}

void VictoryPhase::SetRewards(Rewards* rewards) {
    _rewards = rewards;
}

void VictoryPhase::CallBegin() {
    if (VanticEvents* events = VanticEvents::Instance()) {
        // Reported before an ad is considered, so both events go out however the ad ends.
        events->LevelComplete();
        events->LevelDuration();
    }
    // Must come before ShowInterstitial, so that a callback raised during that call is already
    // heard.
    Subscribe();
    AdManager* ads = AdManager::Instance();
    if (ads && ads->ShouldShowInterstitial()) {
        ads->ShowInterstitial(); // the callbacks continue
        return;
    }
    Continue();
}

void VictoryPhase::Subscribe() {
    // Drops an earlier set first: the handles below are overwritten, so the old handlers could no
    // longer be removed and one event would run Continue twice.
    Unsubscribe();
    Engine::AdService& service = Engine::AdService::Of(GetScene());
    _ready = service.OnInterstitialReady().Add([this] { InterstitialReady(); }, this);
    _loadFailed = service.OnInterstitialLoadFailed().Add([this] { InterstitialLoadFailed(); }, this);
    _showSucceeded = service.OnInterstitialShowSucceeded().Add(
        [this](const std::string& data) { InterstitialShowSucceeded(data); }, this);
    _showFailed = service.OnInterstitialShowFailed().Add(
        [this](const std::string& data) { InterstitialShowFailed(data); }, this);
    _closed = service.OnInterstitialClosed().Add([this] { InterstitialAdClosed(); }, this);
    _subscribed = true;
}

void VictoryPhase::Unsubscribe() {
    // The handles are meaningful only while _subscribed is true, so a repeated call does nothing.
    if (!_subscribed) return;
    Engine::AdService& service = Engine::AdService::Of(GetScene());
    service.OnInterstitialReady().Remove(_ready);
    service.OnInterstitialLoadFailed().Remove(_loadFailed);
    service.OnInterstitialShowSucceeded().Remove(_showSucceeded);
    service.OnInterstitialShowFailed().Remove(_showFailed);
    service.OnInterstitialClosed().Remove(_closed);
    _subscribed = false;
}

void VictoryPhase::OnEnded() {
    // An interstitial event after the phase has moved on changes nothing.
    Unsubscribe();
}

// Each callback's design event also goes to the trace logger (VanticEvents does both).
void VictoryPhase::InterstitialReady() {
    if (VanticEvents* events = VanticEvents::Instance()) events->InterstitialReady();
}

void VictoryPhase::InterstitialLoadFailed() {
    if (VanticEvents* events = VanticEvents::Instance()) events->InterstitialLoadFailed();
    Continue();
}

void VictoryPhase::InterstitialShowSucceeded(const std::string&) {
    // A successful show is only reported; the phase moves on when the ad is closed.
    if (VanticEvents* events = VanticEvents::Instance()) events->InterstitialShowSucceeded();
}

void VictoryPhase::InterstitialShowFailed(const std::string&) {
    if (VanticEvents* events = VanticEvents::Instance()) events->InterstitialShowFailed();
    Continue();
}

void VictoryPhase::InterstitialAdClosed() {
    if (VanticEvents* events = VanticEvents::Instance()) events->InterstitialClosed();
    Continue();
}

void VictoryPhase::Continue() {
    // Saving comes before the checks below, so progress is written even when there is no sequence
    // or no next phase to go to.
    if (Unlockables* unlockables = Unlockables::Instance()) unlockables->Save();
    if (CurrencyGems* gems = CurrencyGems::Instance()) gems->Save();
    CurrencyKeys* keys = CurrencyKeys::Instance();
    if (keys) keys->Save();

    LevelSequence* sequence = _sequence.Get();
    if (!sequence) return;
    // Two keys lead to ProgressPhase, three to RewardsPhase. Without a CurrencyKeys instance the
    // answer is ProgressPhase as well.
    const bool rewards = keys && keys->Currency() >= KEYS_FOR_REWARDS;
    // A sequence without the next phase would be left with none at all: the victory stays.
    const bool listed = rewards ? sequence->GetState<RewardsPhase>() != nullptr
                                : sequence->GetState<ProgressPhase>() != nullptr;
    if (!listed) {
        Debugger::Logger<WarningLogger>().Log(
            rewards ? "The victory phase has no RewardsPhase to go on to. Must Fix."
                    : "The victory phase has no ProgressPhase to go on to. Must Fix.",
            &Object());
        return;
    }
    if (rewards) {
        // Searched for only when none was set, and kept for later. Initialize has to run before
        // the switch, so that RewardsPhase starts with its rewards prepared; if none is found, the
        // switch still happens.
        if (!_rewards) _rewards = GetScene().FindObjectOfType<Rewards>();
        if (Rewards* rewards = _rewards.Get()) rewards->Initialize();
        sequence->SetState<RewardsPhase>();
    } else {
        sequence->SetState<ProgressPhase>();
    }
}

} // namespace Morvane
