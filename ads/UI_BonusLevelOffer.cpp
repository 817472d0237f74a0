#include "ads/UI_BonusLevelOffer.h"

#include "ads/DVR.h"
#include "ads/RemoteConfig.h"
#include "ads/RewardVideoListenerBehaviour.h"
#include "ads/RewardedPlacements.h"
#include "ads/RewardedVideoButton.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

bool UI_BonusLevelOffer::CanShow() const {
    const LevelManager* manager = LevelManager::Instance();
    return manager && manager->Level() && manager->Level()->IsBonusLevel();
}

bool UI_BonusLevelOffer::IsShowing() const {
    return Object().ActiveInHierarchy();
}

void UI_BonusLevelOffer::SetRvButton(Ads::RewardedVideoButton* button) {
    _rvButton = button;
}

Ads::RewardedVideoButton& UI_BonusLevelOffer::AddRvButton(Engine::SceneObject* element) {
    Engine::SceneObject& object = element ? *element : GetScene().CreateObject("EnterVideoButton", &Object());
    auto& button = object.AddComponent<Ads::RewardedVideoButton>();
    button.placement = Ads::RewardedPlacements::BONUS_LEVEL_ENTER;
    const Engine::Ref<UI_BonusLevelOffer> self(this);
    button.OnRewardedVideoAdRewardedCallback().Add([self] {
        if (UI_BonusLevelOffer* offer = self.Get()) offer->OnRvEnterRewarded();
    });
    auto& listener = Object().AddComponent<Ads::RewardVideoListenerBehaviour>();
    listener.SetButton(&button);
    listener.onShowingChanged().Add([self](bool showing) {
        if (UI_BonusLevelOffer* offer = self.Get()) offer->OnShowRv(showing);
    });
    SetRvButton(&button);
    object.SetActive(_buttonsShown && EnterWithVideo());
    return button;
}

bool UI_BonusLevelOffer::EnterWithVideo() const {
    const RemoteConfig* remote = RemoteConfig::Instance();
    return remote ? remote->EnterBonusLevelWithRv() : DVR::Of(GetScene()).ENTER_BONUS_LEVEL_WITH_RV;
}

void UI_BonusLevelOffer::Show(std::shared_ptr<Unlockable> character, Over onOver) {
    _onOver = std::move(onOver);
    _character = std::move(character);
    Object().SetActive(true);
    ShowButtons(true);
}

void UI_BonusLevelOffer::Hide() {
    Object().SetActive(false);
}

void UI_BonusLevelOffer::ShowButtons(bool show) {
    _buttonsShown = show;
    // The video button is shown here; the screen shows the free one and "Skip" from ButtonsShown.
    if (Ads::RewardedVideoButton* button = _rvButton.Get())
        button->Object().SetActive(show && EnterWithVideo());
}

void UI_BonusLevelOffer::Finish(bool enter) {
    // The offer is hidden before the callback runs: skipping begins the next level at once, and
    // when that one is a bonus level too its start screen shows this offer again, which must stay.
    // The callback is moved out for the same reason: showing again replaces it while it runs.
    Over onOver = std::move(_onOver);
    _onOver = nullptr;
    Hide();
    if (onOver) onOver(enter);
}

} // namespace Morvane
