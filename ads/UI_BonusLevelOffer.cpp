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

Ads::RewardedVideoButton& UI_BonusLevelOffer::AddRvButton(glm::vec2 screen) {
    const Engine::CanvasRect rect = PlayButtonRect(screen);
    Engine::SceneObject& object = GetScene().CreateObject("EnterVideoButton", &Object());
    auto& button = object.AddComponent<Ads::RewardedVideoButton>(rect.min, rect.max);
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
    // Only the video button is an object of its own: the free one is drawn while the buttons show.
    if (Ads::RewardedVideoButton* button = _rvButton.Get())
        button->Object().SetActive(show && EnterWithVideo());
}

Engine::CanvasRect UI_BonusLevelOffer::PlayButtonRect(glm::vec2 screen) {
    return Engine::CanvasRect::FromCenter({screen.x * 0.5f, screen.y * 0.34f},
                                          {screen.x * 0.5f, screen.y * 0.08f});
}

Engine::CanvasRect UI_BonusLevelOffer::SkipButtonRect(glm::vec2 screen) {
    return Engine::CanvasRect::FromCenter({screen.x * 0.5f, screen.y * 0.22f},
                                          {screen.x * 0.3f, screen.y * 0.05f});
}

void UI_BonusLevelOffer::OnUpdate() {
    Engine::CanvasDraw& canvas = Engine::CanvasDraw::Of(GetScene());
    const glm::vec2 screen = canvas.ScreenSize();
    const float text = screen.y / 24.0f;
    canvas.Text({screen.x * 0.5f, screen.y * 0.5f}, "Bonus level!", glm::vec4(1.0f, 0.85f, 0.3f, 1.0f), text,
                Engine::CanvasAlign::Center);
    if (!_buttonsShown) return;
    const glm::vec4 green(0.2f, 0.7f, 0.3f, 1.0f);
    bool play = false;
    if (const Ads::RewardedVideoButton* button = _rvButton.Get(); button && EnterWithVideo()) {
        // The video button takes its own presses; it is drawn greyed while no video can be shown.
        const glm::vec4 color =
            button->Interactable() ? glm::vec4(0.85f, 0.45f, 0.1f, 1.0f) : glm::vec4(0.45f);
        const Engine::CanvasRect rect = PlayButtonRect(screen);
        canvas.Image(rect, color);
        canvas.Text(rect.Center(), button->Interactable() ? "Watch a video to play" : "No video right now",
                    glm::vec4(1.0f), text * 0.8f, Engine::CanvasAlign::Center);
    } else {
        play = canvas.Button(PlayButtonRect(screen), "Play", green, glm::vec4(1.0f), text).clicked;
    }
    const bool skip = canvas
                          .Button(SkipButtonRect(screen), "Skip", glm::vec4(0.4f, 0.4f, 0.45f, 1.0f),
                                  glm::vec4(1.0f), text * 0.8f)
                          .clicked;
    if (play)
        OnRvEnterRewarded();
    else if (skip)
        Skip();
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
