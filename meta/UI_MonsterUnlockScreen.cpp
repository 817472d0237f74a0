/*
 * Offers a won creature and carries out the player's answer. Show stores the creature and
 * activates the object, and OnEnabled wires the buttons. From there a video claim goes through the
 * ad, while a free claim or a skip settles at once. Completion unlocks; failure or closing puts
 * the buttons back for another try. Both ways of settling may move the progression on and end in
 * Over, whose event leaves hiding to the owner. Bind has to come before the first showing, since
 * OnEnabled wires only the buttons it finds then.
 */
#include "meta/UI_MonsterUnlockScreen.h"

#include "ads/IRewardedVideoService.h"
#include "ads/UI_UnlockableAd.h"
#include "data/screens/ScreenBuilder.h"
#include "meta/PlayerSave.h"
#include "meta/Unlockable.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/service/AdService.h"
#include "platform/service/DataStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModelView.h"
#include "platform/ui/UiModels.h"
#include "ui/ElementSetters.h"
#include "ui/TextLabel.h"
#include "ui/UI_Button.h"

namespace Morvane {

namespace {
Engine::SceneObject* ObjectOf(UI_Button* button) {
    return button ? &button->Object() : nullptr;
}
} // namespace

void UI_MonsterUnlockScreen::Bind(BuiltScreen& screen) {
    monsterUnlockedModelRoot = screen.Get<Engine::ModelView>("MonsterUnlockModel");
    nameLabel = screen.Get<TextLabel>("MonsterUnlockName");
    videoLabel = screen.Get<TextLabel>("MonsterUnlockVideoLabel");
    videoImage = screen.Get<Engine::Image>("MonsterUnlockVideo");
    messageLabel = screen.Get<TextLabel>("MonsterUnlockMessage");
    unlockMonster = screen.Get<UI_Button>("MonsterUnlockVideo");
    getFreeMonster = screen.Get<UI_Button>("MonsterUnlockFree");
    skipMonster = screen.Get<UI_Button>("MonsterUnlockSkip");
    // Added only when none was set, so binding again does not stack a second ad component.
    if (!unlockableAd.Get()) unlockableAd = &Object().AddComponent<UI_UnlockableAd>();
    _faults = screen.Faults();
    // The screen waits hidden until a creature is won.
    if (Object().ActiveSelf()) Object().SetActive(false);
}

bool UI_MonsterUnlockScreen::IsShowing() const {
    return Object().ActiveInHierarchy();
}

void UI_MonsterUnlockScreen::OnEnabled() {
    if (_bound) return;
    // Guards the subscriptions below: a second enabling without a disabling between would add the
    // handlers twice.
    _bound = true;
    _rvTaken = false;
    _hasSkipped = false;
    _claiming = false;
    if (UI_UnlockableAd* ad = unlockableAd.Get()) ad->Subscribe();
    if (UI_Button* button = unlockMonster.Get())
        _claimPressed = button->OnPressed().Add([this] { OnClaim(); }, this);
    if (UI_Button* button = skipMonster.Get())
        _skipPressed = button->OnPressed().Add([this] { SkipMonster(); }, this);
    if (UI_Button* button = getFreeMonster.Get())
        _freePressed = button->OnPressed().Add([this] { UnlockMonster(); }, this);
    ShowButtons(true);
}

void UI_MonsterUnlockScreen::OnDisabled() {
    if (!_bound) return;
    _bound = false;
    _rvTaken = false;
    _hasSkipped = false;
    _claiming = false;
    // Dropped here too, so a claim cut short by hiding the screen cannot unlock anything later.
    ListenToAd(false);
    if (UI_UnlockableAd* ad = unlockableAd.Get()) ad->Unsubscribe();
    if (UI_Button* button = unlockMonster.Get()) button->OnPressed().Remove(_claimPressed);
    if (UI_Button* button = skipMonster.Get()) button->OnPressed().Remove(_skipPressed);
    if (UI_Button* button = getFreeMonster.Get()) button->OnPressed().Remove(_freePressed);
    if (Engine::ModelView* model = monsterUnlockedModelRoot.Get()) model->SetModel(nullptr);
}

// The video button says when no video can be shown (a press then answers "No video right now").
void UI_MonsterUnlockScreen::OnLateUpdate() {
    if (_isFree) return;
    const Ads::IRewardedVideoService* service =
        Engine::DataStore::Of(GetScene()).Services().Get<Ads::IRewardedVideoService>();
    // Kept as 0 or 1 to compare with _videoShown, whose starting -1 matches neither and forces the
    // first write. After that, text and colour are touched only on a change.
    const int available = service && service->isRewardedVideoAdAvailable() ? 1 : 0;
    if (available == _videoShown) return;
    _videoShown = available;
    SetTextOf(videoLabel.Get(), available ? "Claim for a video" : "No video right now");
    if (Engine::Image* image = videoImage.Get())
        image->SetColor(available ? glm::vec4(1.0f) : glm::vec4(0.55f, 0.55f, 0.6f, 1.0f));
}

void UI_MonsterUnlockScreen::ShowButtons(bool show) {
    // Skip and the video claim go together and the free claim stands alone: with _isFree and show
    // both true only the free button is on, and with show false all three are off.
    SetActiveOf(ObjectOf(skipMonster.Get()), !_isFree && show);
    SetActiveOf(ObjectOf(unlockMonster.Get()), !_isFree && show);
    SetActiveOf(ObjectOf(getFreeMonster.Get()), _isFree && show);
}

void UI_MonsterUnlockScreen::Show(std::shared_ptr<Unlockable> unlockable, bool isFree) {
    if (!unlockable) return;
    ++_showings;
    // Set before the object is activated, because OnEnabled calls ShowButtons, which picks the
    // buttons by this flag.
    _isFree = isFree;
    _hasSkipped = false;
    SetNotice(Notice::None);
    // The progression moves on only for the creature it waits for: a bonus level's boss is not
    // the next unlockable, and moving on for it would pass over one the player never won.
    _advances = !isFree && playerSave && playerSave->NextUnlockable() == unlockable;
    if (Object().ActiveSelf()) {
        ShowButtons(true); // shown again while up: a new showing, the buttons back
        // OnEnabled does not run again for an object that is already active, so the old claim is
        // dropped here by hand.
        ListenToAd(false);
        _claiming = false;
        _rvTaken = false;
    } else {
        Object().SetActive(true);
    }
    Display(unlockable);
    if (!isFree)
        if (UI_UnlockableAd* ad = unlockableAd.Get()) {
            ad->Initialize(_unlockable);
            ad->AdSuggested();
        }
}

void UI_MonsterUnlockScreen::Hide() {
    if (Object().ActiveSelf()) Object().SetActive(false);
}

void UI_MonsterUnlockScreen::Display(const std::shared_ptr<Unlockable>& unlockable) {
    _unlockable = unlockable;
    SetTextOf(nameLabel.Get(), unlockable->Name);
    if (Engine::ModelView* model = monsterUnlockedModelRoot.Get()) {
        model->silhouette = false;
        model->SetColor(unlockable->IconColor);
        model->SetModel(Engine::UiModels::Of(GetScene()).Find(unlockable->Icon));
        model->SetYaw(0.0f);
    }
}

void UI_MonsterUnlockScreen::ListenToAd(bool listen) {
    UI_UnlockableAd* ad = unlockableAd.Get();
    // A call that changes nothing returns here, so callers may switch listening off without
    // knowing whether a claim was running.
    if (!ad || listen == _listening) return;
    _listening = listen;
    if (listen) {
        _adCompleted = ad->OnAdCompleted().Add([this] { UnlockMonster(); }, this);
        _adFailed = ad->OnAdFailed().Add([this] { OnClaimFailed(); }, this);
        _adClosed = ad->OnAdClosed().Add([this] { OnAdClosed(); }, this);
    } else {
        ad->OnAdCompleted().Remove(_adCompleted);
        ad->OnAdFailed().Remove(_adFailed);
        ad->OnAdClosed().Remove(_adClosed);
    }
}

void UI_MonsterUnlockScreen::OnClaim() {
    UI_UnlockableAd* ad = unlockableAd.Get();
    if (!IsShowing() || _isFree || _claiming || !_unlockable || !ad) return;
    // Another video on screen would refuse this one: the press waits for it to end.
    if (Engine::AdService::Of(GetScene()).Current()) return;
    // Set before the ad is asked: a failure answered inside TryShowAd clears it, and setting it
    // afterwards would leave the screen stuck in a claim.
    _claiming = true;
    SetNotice(Notice::None);
    ListenToAd(true);
    // The buttons go first: the ad may answer before this returns.
    ShowButtons(false);
    ad->TryShowAd(nullptr);
}

void UI_MonsterUnlockScreen::UnlockMonster() {
    if (!IsShowing() || !_unlockable) return;
    if (!_isFree) {
        if (_rvTaken) return; // one reward, one unlock
        // Raised before listening stops, so a close reported after the reward finds it set and
        // OnAdClosed returns without a notice.
        _rvTaken = true;
        ListenToAd(false);
    }
    _claiming = false;
    _unlockable->Unlock();
    // _advances was settled in Show, while the creature was still the next one, so unlocking it
    // above cannot change the answer.
    if (_advances && playerSave) playerSave->GoToNextUnlockable();
    Over();
}

void UI_MonsterUnlockScreen::OnAdClosed() {
    if (_rvTaken) return;
    _claiming = false;
    ListenToAd(false);
    SetNotice(Notice::VideoClosed);
    ShowButtons(true);
}

void UI_MonsterUnlockScreen::OnClaimFailed() {
    _claiming = false;
    ListenToAd(false);
    SetNotice(Notice::VideoFailed);
    ShowButtons(true);
}

void UI_MonsterUnlockScreen::SkipMonster() {
    // Refused while a claim is under way, so a reward still on its way cannot land on a creature
    // already reset.
    if (!IsShowing() || !_unlockable || _claiming) return;
    _hasSkipped = true;
    _unlockable->Reset();
    if (_advances && playerSave) playerSave->GoToNextUnlockable();
    Over();
}

// Hides the buttons before raising the event, so they are gone while the owner handles the
// decision. The object itself stays active until Hide is called.
void UI_MonsterUnlockScreen::Over() {
    ShowButtons(false);
    _onOver.Raise();
}

void UI_MonsterUnlockScreen::SetNotice(Notice notice) {
    _notice = notice;
    const char* line = "";
    if (notice == Notice::VideoFailed) line = "No video right now";
    if (notice == Notice::VideoClosed) line = "The video did not finish";
    // For None the old text stays and only the label is hidden.
    if (notice != Notice::None) SetTextOf(messageLabel.Get(), line);
    SetActiveOf(messageLabel.Get() ? &messageLabel->Object() : nullptr, notice != Notice::None);
}

} // namespace Morvane
