#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace Engine {
class SceneObject;
struct AdReward;
} // namespace Engine

namespace Morvane {

class LevelManager;
class LevelSequence;
class TapToBeginPhase;
class UI_BonusLevelOffer;
class UI_Button;
class UIGallery;

// The start screen's special-ride offer, on levels that offer it: a rewarded video, and the player
// rides the special character through this level, which starts at once. A closed video starts the
// level as it is; a failed one leaves the offer on screen. The video callbacks are listened to only
// during the start screen and never while the gallery or the bonus-level offer is up, so a video
// watched there is never taken as the special ride.
class UI_RideSpecialAd : public Engine::Component {
public:
    static constexpr const char* REWARDED_NAME = "Special_Monster_Ride_Ad";

    // --- editor data
    Engine::Ref<UI_Button> _button;
    Engine::Ref<Engine::SceneObject> _visuals;
    Engine::Ref<TapToBeginPhase> _phase;
    Engine::Ref<UI_BonusLevelOffer> _bonusOffer;
    // Bound to the gallery's open and close events.
    void ListenTo(UIGallery& gallery);

    bool Subscribed() const { return _subscribe; }
    bool Shown() const;

    void Subscribe();
    void Unsubscribe();
    void TryShowAd();
    void AdSuggested();
    void Show();
    void Hide();
    void OnBonusLevelShown(bool shown);
    void OnShopOpened();
    void OnShopClosed();
    void AdTriggered(const std::string& placement);
    void AdOpened(const std::string& placement);
    void AdFailed(const std::string& placement);
    void AdCompleted(const Engine::AdReward& reward);
    void AdClosed(const std::string& placement);

    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    bool AtStart() const;
    bool BonusOfferShown() const;
    void StartLevel();

    Engine::Ref<UIGallery> _gallery;
    bool _subscribe = false;
    bool _finishedWatchingAd = false;
    bool _bonusShownLast = false;
};

} // namespace Morvane
