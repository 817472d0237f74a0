/*
 * Keeps the revive offer, its countdown and its message in step with the buttons and the ad
 * service. Enabling hooks the defeat phase and both buttons; the phase's begin and end then hook
 * and unhook the service's events. Show opens the offer and starts the stopwatch, TryShowAd pauses
 * it and asks for a video, and the service's answer leads to a revive or lets the countdown go on.
 * Countdown, revive and retry each close the offer by clearing _offered, which TryShowAd checks.
 */
#include "ui/UI_Defeat.h"

#include "ui/Popups.h"

#include "ads/VanticEvents.h"
#include "combat/Characters.h"
#include "combat/DefeatPhase.h"
#include "combat/Health.h"
#include "combat/LevelBossPhase.h"
#include "combat/Switchable.h"
#include "flow/LevelManager.h"
#include "flow/LevelSequence.h"
#include "flow/MainPhase.h"
#include "flow/Stopwatch.h"
#include "meta/Unlockables.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/service/AdService.h"
#include "platform/service/ServiceTrace.h"
#include "ui/UI_Button.h"

#include <nlohmann/json.hpp>

namespace Morvane {

namespace {
// Without an events instance the report is skipped, so the screen's own flow does not depend on
// one.
template <typename F> void Report(F&& report) {
    if (VanticEvents* events = VanticEvents::Instance()) report(*events);
}
} // namespace

void UI_Defeat::SetStopwatch(Stopwatch* stopwatch, Engine::SceneObject* countdown) {
    _stopwatch = stopwatch;
    _countdown = countdown;
}

void UI_Defeat::SetButtons(UI_Button* ad, UI_Button* retry) {
    const bool listening = _enabledSubscriptions;
    // The old buttons must be unhooked before the references change, because OnDisabled finds them
    // through those references. A screen that is not enabled just stores the new ones.
    if (listening) OnDisabled();
    _ad = ad;
    _retry = retry;
    if (listening) OnEnabled();
}

void UI_Defeat::SetPhases(LevelSequence* sequence, DefeatPhase* defeat) {
    const bool listening = _enabledSubscriptions;
    if (listening) OnDisabled();
    _sequence = sequence;
    _defeat = defeat;
    if (listening) OnEnabled();
}

void UI_Defeat::OnEnabled() {
    // A second enabling would add every handler twice and overwrite the subscriptions needed to
    // remove the first set.
    if (_enabledSubscriptions) return;
    _enabledSubscriptions = true;
    if (DefeatPhase* defeat = _defeat.Get()) {
        _began = defeat->OnBegan().Add([this] { Subscribe(); }, this);
        _ended = defeat->OnEnd().Add([this] { Unsubscribe(); }, this);
    }
    if (UI_Button* ad = _ad.Get()) _adPressed = ad->OnPressed().Add([this] { TryShowAd(); }, this);
    if (UI_Button* retry = _retry.Get()) _retryPressed = retry->OnPressed().Add([this] { Restart(); }, this);
}

void UI_Defeat::OnDisabled() {
    if (!_enabledSubscriptions) return;
    _enabledSubscriptions = false;
    if (DefeatPhase* defeat = _defeat.Get()) {
        defeat->OnBegan().Remove(_began);
        defeat->OnEnd().Remove(_ended);
    }
    if (UI_Button* ad = _ad.Get()) ad->OnPressed().Remove(_adPressed);
    if (UI_Button* retry = _retry.Get()) retry->OnPressed().Remove(_retryPressed);
}

void UI_Defeat::Subscribe() {
    // Drops any earlier set first, so two begins without an end between them do not make each
    // video event count twice.
    Unsubscribe();
    Engine::AdService& ads = Engine::AdService::Of(GetScene());
    _rewarded =
        ads.OnRewardedVideoRewarded().Add([this](const Engine::AdReward& r) { AdCompleted(r); }, this);
    _clicked = ads.OnRewardedVideoClicked().Add(
        [](const std::string&) { Report([](VanticEvents& e) { e.RewardTriggered(REWARDED_NAME); }); }, this);
    _started = ads.OnRewardedVideoStarted().Add(
        [](const std::string&) { Report([](VanticEvents& e) { e.RewardOpened(REWARDED_NAME); }); }, this);
    _failed = ads.OnRewardedVideoShowFailed().Add([this](const std::string&) { AdFailed(); }, this);
    _closed = ads.OnRewardedVideoClosed().Add([this](const std::string&) { AdClosed(); }, this);
    _subscribed = true;
}

void UI_Defeat::Unsubscribe() {
    if (!_subscribed) return;
    Engine::AdService& ads = Engine::AdService::Of(GetScene());
    ads.OnRewardedVideoRewarded().Remove(_rewarded);
    ads.OnRewardedVideoClicked().Remove(_clicked);
    ads.OnRewardedVideoStarted().Remove(_started);
    ads.OnRewardedVideoShowFailed().Remove(_failed);
    ads.OnRewardedVideoClosed().Remove(_closed);
    _subscribed = false;
}

void UI_Defeat::Show() {
    _shown = true;
    ++_shows;
    _offered = true;
    _notice = Notice::None;
    // The previous offer may have left both elements hidden or partly shrunk, so they return to
    // full size before the new countdown.
    ShowAgain(_countdown.Get(), _countdownPopup.Get());
    ShowAgain(_ad.Get() ? &_ad->Object() : nullptr, _adPopup.Get());
    Report([](VanticEvents& e) { e.RewardSuggested(REWARDED_NAME); });
    if (Stopwatch* stopwatch = _stopwatch.Get()) {
        // A video asked for during an earlier defeat may have left the pause on, so it is lifted
        // before the countdown begins.
        stopwatch->SetPaused(false);
        stopwatch->Begin([this] { DisableAdButton(); });
    }
}

void UI_Defeat::SetShrinkPopups(RectTransformScalePopup* countdown, RectTransformScalePopup* ad) {
    _countdownPopup = countdown;
    _adPopup = ad;
}

void UI_Defeat::DisableAdButton() {
    // Closed before the shrink, so a tap on the button while it is still visible is refused by
    // TryShowAd.
    _offered = false;
    ShrinkAway(_countdown.Get(), _countdownPopup.Get());
    ShrinkAway(_ad.Get() ? &_ad->Object() : nullptr, _adPopup.Get());
}

void UI_Defeat::ShowAgain(Engine::SceneObject* object, RectTransformScalePopup* popup) {
    if (popup) {
        popup->StopAnimation(); // a shrink still under way does not hide it after all
        popup->ResetTo1();
    }
    SetShown(object, true);
}

void UI_Defeat::ShrinkAway(Engine::SceneObject* object, RectTransformScalePopup* popup) {
    if (!object || !object->ActiveSelf()) return;
    // With no popup, or under an inactive parent, the element is hidden at once instead of being
    // animated.
    if (!popup || !object->ActiveInHierarchy()) {
        SetShown(object, false);
        return;
    }
    const Engine::Ref<Engine::SceneObject> target(object);
    const Engine::Ref<RectTransformScalePopup> shrinking(popup);
    popup->BeginPopup(glm::vec3(1.0f), glm::vec3(0.0f), SHRINK_SECONDS, AnimationCurve{},
                      [target, shrinking] {
                          // The shrink lasts 0.3 seconds and either object may be gone by its end,
                          // so both are resolved again here.
                          if (Engine::SceneObject* o = target.Get(); o && o->ActiveSelf())
                              o->SetActive(false);
                          // Scale returns to 1 after the object is hidden, so it does not flash at
                          // full size and is ready for the next showing.
                          if (RectTransformScalePopup* p = shrinking.Get()) p->ResetTo1();
                      });
}

void UI_Defeat::TryShowAd() {
    if (!_offered) return;
    if (Stopwatch* stopwatch = _stopwatch.Get()) stopwatch->SetPaused(true);
    // Clears the last video's message, which lets AdClosed tell whether this one has already
    // failed.
    _notice = Notice::None;
    Engine::AdService::Of(GetScene()).ShowRewardedVideo();
}

void UI_Defeat::ContinueStopwatch() {
    if (Stopwatch* stopwatch = _stopwatch.Get()) stopwatch->SetPaused(false);
}

void UI_Defeat::AdCompleted(const Engine::AdReward&) {
    if (!_finishedWatchingAd) {
        Report([](VanticEvents& e) { e.RewardFirstTakenEver(REWARDED_NAME); });
        _finishedWatchingAd = true;
    }
    Report([](VanticEvents& e) { e.RewardTaken(REWARDED_NAME); });
    // An assigned sequence comes before the shared instance. With neither, the reward has been
    // reported but the screen and state stay as they are.
    LevelSequence* sequence = _sequence ? _sequence.Get() : LevelSequence::Instance();
    if (!sequence) return;
    if (Stopwatch* stopwatch = _stopwatch.Get()) stopwatch->Stop();
    _offered = false;
    // Read once, so the trace line and the state chosen below agree.
    const bool boss = sequence->ReachedBoss;
    nlohmann::ordered_json line;
    line["event"] = "revive";
    line["into"] = boss ? "LevelBossPhase" : "MainPhase";
    Engine::ServiceTrace::Of(GetScene()).Write("defeat", line);
    if (boss) {
        sequence->SetState<LevelBossPhase>();
        return;
    }
    sequence->SetState<MainPhase>();
    const Characters* roster = Characters::Instance();
    const Switchable* current = roster ? roster->Current() : nullptr;
    // Refills the current character alone, after the ride state is entered; a missing roster,
    // character or health just skips the refill.
    if (Health* health = current ? current->GetHealth() : nullptr) health->SetDefault();
}

void UI_Defeat::AdFailed() {
    Report([](VanticEvents& e) { e.RewardFailed(REWARDED_NAME); });
    _notice = Notice::VideoFailed;
    // The offer is left open, so the player can ask for another video in the time that remains.
    ContinueStopwatch();
}

void UI_Defeat::AdClosed() {
    ContinueStopwatch();
    // A failure reported before the close keeps its message: VideoFailed stays, while None becomes
    // VideoClosed.
    if (_notice == Notice::None) _notice = Notice::VideoClosed;
    Report([](VanticEvents& e) { e.RewardClosed(REWARDED_NAME); });
}

void UI_Defeat::Restart() {
    if (Stopwatch* stopwatch = _stopwatch.Get()) stopwatch->Stop();
    _offered = false;
    nlohmann::ordered_json line;
    line["event"] = "retry";
    Engine::ServiceTrace::Of(GetScene()).Write("defeat", line);
    _onRetry.Raise();
    // The saved collection is loaded after the retry listeners have run and before the level
    // begins, so the new attempt starts from saved data.
    if (Unlockables* unlockables = Unlockables::Instance()) unlockables->Load();
    if (LevelManager* manager = LevelManager::Instance()) manager->Begin();
}

void UI_Defeat::SetShown(Engine::SceneObject* object, bool shown) {
    // SetActive is reached on a real change alone, so asking for the present state, or passing
    // null, does nothing.
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

} // namespace Morvane
