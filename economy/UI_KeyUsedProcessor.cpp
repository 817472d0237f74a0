/*
 * Runs the chest room's offer of more keys. Initialize restores which offers were used, Handle
 * opens the choice once the keys run out, and the video callbacks either pay keys and hide the
 * choice or bring it back. The two seen flags decide both the buttons shown and the ad's
 * placement, so they change together with the stored settings. SetAdButton has to come before
 * Initialize, which takes the button's object and sets its placement.
 */
#include "economy/UI_KeyUsedProcessor.h"

#include "ads/RewardedVideoButton.h"
#include "economy/CurrencyKeys.h"
#include "economy/Rewards.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/service/ServiceTrace.h"
#include "platform/settings/SettingsStore.h"

#include <nlohmann/json.hpp>

namespace Morvane {

void UI_KeyUsedProcessor::SetAdButton(Ads::RewardedVideoButton* ad) {
    _adButton = ad;
}

void UI_KeyUsedProcessor::Initialize(Engine::SceneObject* keys, Engine::SceneObject* next,
                                     Engine::SceneObject* no, Rewards* rewards) {
    _keys = keys;
    _nextButton = next;
    _noButton = no;
    // Uses the old handle before it is replaced, so a former Rewards can no longer reset this
    // room.
    if (Rewards* old = _rewards.Get(); old && _initialized) old->OnInitialized().Remove(_initialized);
    _rewards = rewards;
    // Read back from the settings, so offers already used in this room stay used after a restart.
    _adSeen = Settings().GetInt(ADD_SEEN_NAME, 0) == 1;
    _secondAdSeen = Settings().GetInt(ADD_SEEN_NAME_2, 0) == 1;
    if (rewards) _initialized = rewards->OnInitialized().Add([this] { Reset(); }, this);
    if (Ads::RewardedVideoButton* ad = _adButton.Get()) {
        _adObject = &ad->Object();
        ad->placement = _adSeen ? ADD_SEEN_NAME_2 : ADD_SEEN_NAME;
    }
}

void UI_KeyUsedProcessor::OnDestroyed() {
    if (Rewards* rewards = _rewards.Get(); rewards && _initialized)
        rewards->OnInitialized().Remove(_initialized);
}

void UI_KeyUsedProcessor::Reset() {
    _adSeen = false;
    _secondAdSeen = false;
    _notice = Notice::None;
    // Memory and settings are cleared together, otherwise the next Initialize would bring the used
    // offers back.
    Settings().SetInt(ADD_SEEN_NAME, 0);
    Settings().SetInt(ADD_SEEN_NAME_2, 0);
    if (Ads::RewardedVideoButton* ad = _adButton.Get()) ad->placement = ADD_SEEN_NAME;
}

void UI_KeyUsedProcessor::Handle() {
    const CurrencyKeys* keys = CurrencyKeys::Instance();
    if (keys && keys->Currency() > 0) return;
    _notice = Notice::OutOfKeys;
    SetShown(_keys.Get(), false);
    ShowChoices();
}

void UI_KeyUsedProcessor::ShowChoices() {
    // False only once both videos were rewarded. The way on and the pair of ad and decline buttons
    // are therefore never shown together.
    const bool offersLeft = !(_adSeen && _secondAdSeen);
    SetShown(_nextButton.Get(), !offersLeft);
    SetShown(_adObject.Get(), offersLeft);
    SetShown(_noButton.Get(), offersLeft);
}

void UI_KeyUsedProcessor::OnRewardedVideoAdRewardedEvent() {
    // Marks this showing as paid, so the close that follows in OnRvClosed does not bring the
    // choices back.
    _rewardedThisShow = true;
    if (CurrencyKeys* keys = CurrencyKeys::Instance()) {
        keys->IncreaseAndInvoke(KEYS_PER_VIDEO);
        keys->Save();
    }
    // Traced after the keys are added but before the flags move on, so the line names the offer
    // just watched: the first video, taken with 0 keys, logs ChestRoomMoreKeys with 3 keys.
    Trace(_adSeen ? ADD_SEEN_NAME_2 : ADD_SEEN_NAME);
    if (!_adSeen) {
        _adSeen = true;
        Settings().SetInt(ADD_SEEN_NAME, 1);
        if (Ads::RewardedVideoButton* ad = _adButton.Get()) ad->placement = ADD_SEEN_NAME_2;
    } else if (!_secondAdSeen) {
        _secondAdSeen = true;
        Settings().SetInt(ADD_SEEN_NAME_2, 1);
    }
    _notice = Notice::None;
    SetShown(_keys.Get(), true);
    SetShown(_nextButton.Get(), false);
    SetShown(_adObject.Get(), false);
    SetShown(_noButton.Get(), false);
}

void UI_KeyUsedProcessor::OnShowRv(bool show) {
    if (show) {
        // Each showing starts unpaid; a reward from the previous video must not hide an early
        // close of this one.
        _rewardedThisShow = false;
        SetShown(_adObject.Get(), false);
        SetShown(_noButton.Get(), false);
    }
}

void UI_KeyUsedProcessor::OnRvShowFailed() {
    // The seen flags stay as they are, so a failed video does not use up its offer.
    _notice = Notice::VideoFailed;
    Trace("failed");
    ShowChoices();
}

void UI_KeyUsedProcessor::OnRvClosed() {
    // A video closed before its end pays nothing; the player may try again or leave.
    if (_rewardedThisShow) return;
    const CurrencyKeys* keys = CurrencyKeys::Instance();
    if (keys && keys->Currency() > 0) return;
    _notice = Notice::VideoClosed;
    Trace("closed");
    ShowChoices();
}

void UI_KeyUsedProcessor::SetShown(Engine::SceneObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

void UI_KeyUsedProcessor::Trace(const char* event) {
    nlohmann::ordered_json line;
    line["event"] = "moreKeys";
    line["outcome"] = event;
    const CurrencyKeys* keys = CurrencyKeys::Instance();
    line["keys"] = keys ? keys->Currency() : 0;
    Engine::ServiceTrace::Of(GetScene()).Write("chest", line);
}

} // namespace Morvane
