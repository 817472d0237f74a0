/*
 * Runs the special-ride offer through the start screen. The phase's begin and end events switch
 * both the visuals and the listening to the ad service; the gallery and the bonus-level offer
 * switch the listening in between. A press asks for the video, and the service's callbacks then
 * report to the analytics, grant the ride and start the level through StartLevel. The _subscribe
 * flag says whether the handlers are in, and Subscribe and Unsubscribe keep it in step with them.
 */
#include "ads/UI_RideSpecialAd.h"

#include "ads/UI_BonusLevelOffer.h"
#include "ads/VanticEvents.h"
#include "combat/Characters.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/LevelSequence.h"
#include "flow/MainPhase.h"
#include "flow/TapToBeginPhase.h"
#include "meta/UIGallery.h"
#include "platform/core/SceneObject.h"
#include "platform/service/AdService.h"
#include "ui/UI_Button.h"

namespace Morvane {

bool UI_RideSpecialAd::AtStart() const {
    const LevelSequence* sequence = LevelSequence::Instance();
    // The phase is checked for null first: otherwise an unset phase would equal a sequence without
    // a current state, and this would be true.
    return sequence && _phase.Get() && sequence->Current() == _phase.Get();
}

bool UI_RideSpecialAd::BonusOfferShown() const {
    const UI_BonusLevelOffer* offer = _bonusOffer.Get();
    return offer && offer->IsShowing();
}

bool UI_RideSpecialAd::Shown() const {
    const Engine::SceneObject* visuals = _visuals.Get();
    return visuals && visuals->ActiveSelf();
}

void UI_RideSpecialAd::ListenTo(UIGallery& gallery) {
    // These handlers stay in while the component is disabled; OnDestroyed removes them.
    _gallery = &gallery;
    gallery.OnOpened().Add([this] { OnShopOpened(); }, this);
    gallery.OnClosed().Add([this] { OnShopClosed(); }, this);
}

void UI_RideSpecialAd::OnEnabled() {
    if (TapToBeginPhase* phase = _phase.Get()) {
        phase->OnBegan().Add(
            [this] {
                Subscribe();
                Show();
            },
            this);
        phase->OnEnd().Add(
            [this] {
                Unsubscribe();
                Hide();
            },
            this);
    }
    if (UI_Button* button = _button.Get()) button->OnPressed().Add([this] { TryShowAd(); }, this);
}

void UI_RideSpecialAd::OnDisabled() {
    if (TapToBeginPhase* phase = _phase.Get()) {
        phase->OnBegan().RemoveOwner(this);
        phase->OnEnd().RemoveOwner(this);
    }
    if (UI_Button* button = _button.Get()) button->OnPressed().RemoveOwner(this);
    // Takes the ad handlers out too, since the phase's end can no longer do it once its handler is
    // removed.
    Unsubscribe();
}

void UI_RideSpecialAd::OnDestroyed() {
    if (UIGallery* gallery = _gallery.Get()) {
        gallery->OnOpened().RemoveOwner(this);
        gallery->OnClosed().RemoveOwner(this);
    }
}

void UI_RideSpecialAd::OnUpdate() {
    // The bonus-level offer's shown flag, followed as it changes; the offer also hides this one.
    const bool shown = BonusOfferShown();
    if (shown != _bonusShownLast) {
        _bonusShownLast = shown;
        OnBonusLevelShown(shown);
    }
    // Checked on every update and not just when the flag changes, so visuals turned on while the
    // bonus offer is up are hidden again.
    if (Engine::SceneObject* visuals = _visuals.Get(); visuals && shown && visuals->ActiveSelf())
        visuals->SetActive(false);
}

void UI_RideSpecialAd::Subscribe() {
    // Several paths lead here, such as the phase beginning and the gallery closing. Removing the
    // old handlers first keeps one video from being handled twice.
    if (_subscribe) Unsubscribe();
    _subscribe = true;
    Engine::AdService& ads = Engine::AdService::Of(GetScene());
    ads.OnRewardedVideoRewarded().Add([this](const Engine::AdReward& r) { AdCompleted(r); }, this);
    ads.OnRewardedVideoClicked().Add([this](const std::string& p) { AdTriggered(p); }, this);
    ads.OnRewardedVideoStarted().Add([this](const std::string& p) { AdOpened(p); }, this);
    ads.OnRewardedVideoShowFailed().Add([this](const std::string& p) { AdFailed(p); }, this);
    ads.OnRewardedVideoClosed().Add([this](const std::string& p) { AdClosed(p); }, this);
}

void UI_RideSpecialAd::Unsubscribe() {
    // The phase's end, StartLevel and OnDisabled may follow one another, so a repeated call does
    // nothing.
    if (!_subscribe) return;
    _subscribe = false;
    Engine::AdService& ads = Engine::AdService::Of(GetScene());
    ads.OnRewardedVideoRewarded().RemoveOwner(this);
    ads.OnRewardedVideoClicked().RemoveOwner(this);
    ads.OnRewardedVideoStarted().RemoveOwner(this);
    ads.OnRewardedVideoShowFailed().RemoveOwner(this);
    ads.OnRewardedVideoClosed().RemoveOwner(this);
}

void UI_RideSpecialAd::Show() {
    const LevelManager* manager = LevelManager::Instance();
    // A level without the offer also hides visuals left on from before, and no suggestion is
    // counted for it.
    if (!manager || !manager->Level() || !manager->Level()->OfferSpecial() || BonusOfferShown()) {
        Hide();
        return;
    }
    AdSuggested();
    if (Engine::SceneObject* visuals = _visuals.Get()) visuals->SetActive(true);
}

void UI_RideSpecialAd::Hide() {
    if (Engine::SceneObject* visuals = _visuals.Get(); visuals && visuals->ActiveSelf())
        visuals->SetActive(false);
}

void UI_RideSpecialAd::AdSuggested() {
    if (VanticEvents* events = VanticEvents::Instance()) events->RewardSuggested(REWARDED_NAME);
}

void UI_RideSpecialAd::TryShowAd() {
    // Without the handlers in, a reward would not reach AdCompleted, so no video is asked for
    // then.
    if (!Shown() || !_subscribe) return;
    // Asked under the offer's own name, so the service's callbacks can be told apart.
    Engine::AdService::Of(GetScene()).ShowRewardedVideo(REWARDED_NAME);
}

void UI_RideSpecialAd::OnBonusLevelShown(bool shown) {
    const UIGallery* gallery = _gallery.Get();
    // An open gallery has already taken the handlers out and OnShopClosed brings them back, so the
    // bonus offer must not do so earlier. Away from the start screen nothing is listened to.
    if ((gallery && gallery->IsOpened()) || !AtStart()) return;
    if (shown)
        Unsubscribe();
    else
        Subscribe();
}

void UI_RideSpecialAd::OnShopOpened() {
    if (AtStart()) Unsubscribe();
}

void UI_RideSpecialAd::OnShopClosed() {
    if (AtStart()) Subscribe();
}

void UI_RideSpecialAd::AdTriggered(const std::string& placement) {
    // The handlers can still be in when the bonus offer is up, for instance until the next
    // OnUpdate notices it, so the offer is checked here as well as the placement.
    if (placement != REWARDED_NAME || BonusOfferShown()) return;
    if (VanticEvents* events = VanticEvents::Instance()) events->RewardTriggered(REWARDED_NAME);
}

void UI_RideSpecialAd::AdOpened(const std::string& placement) {
    if (placement != REWARDED_NAME || BonusOfferShown()) return;
    if (VanticEvents* events = VanticEvents::Instance()) events->RewardOpened(REWARDED_NAME);
}

void UI_RideSpecialAd::AdFailed(const std::string& placement) {
    if (placement != REWARDED_NAME || BonusOfferShown()) return;
    if (VanticEvents* events = VanticEvents::Instance()) events->RewardFailed(REWARDED_NAME);
}

void UI_RideSpecialAd::AdCompleted(const Engine::AdReward& reward) {
    // A reward for another placement (a video asked elsewhere) never grants the ride.
    if (BonusOfferShown() || (!reward.placement.empty() && reward.placement != REWARDED_NAME)) return;
    // The roster is told before StartLevel, so the special character is set when MainPhase is
    // entered.
    if (Characters* roster = Characters::Instance()) roster->SetSpecial();
    Hide();
    if (VanticEvents* events = VanticEvents::Instance()) {
        // Sent for the first reward this component sees; the flag is raised only after the check.
        if (!_finishedWatchingAd) events->RewardFirstTakenEver(REWARDED_NAME);
        events->RewardTaken(REWARDED_NAME);
    }
    _finishedWatchingAd = true;
    // At the start screen this removes the handlers, so a close arriving after the reward is not
    // reported and does not start the level again.
    StartLevel();
}

void UI_RideSpecialAd::AdClosed(const std::string& placement) {
    if (placement != REWARDED_NAME || BonusOfferShown()) return;
    if (VanticEvents* events = VanticEvents::Instance()) events->RewardClosed(REWARDED_NAME);
    StartLevel();
}

void UI_RideSpecialAd::StartLevel() {
    // Once the sequence has left the start phase, a late callback must not switch it to MainPhase
    // again.
    if (!AtStart()) return;
    Unsubscribe();
    if (LevelSequence* sequence = LevelSequence::Instance()) sequence->SetState<MainPhase>();
}

} // namespace Morvane
