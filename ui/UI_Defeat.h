#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Engine {
class SceneObject;
struct AdReward;
} // namespace Engine

namespace Morvane {

class DefeatPhase;
class LevelSequence;
class RectTransformScalePopup;
class Stopwatch;
class UI_Button;

// The defeat screen: a revive for a video while a countdown runs (the countdown waits while a
// video plays), then only the retry. A completed video brings the rider back: into the boss duel,
// with the healths it had, when the boss was reached, else into the ride with full health. Retry
// drops unsaved collection changes and begins the level again. The outside service's video news
// is heard only while the defeat phase is current.
class UI_Defeat : public Engine::Component {
public:
    static constexpr const char* REWARDED_NAME = "Defeat_Revive_Ad";
    static constexpr float SHRINK_SECONDS = 0.3f;

    // What the screen's message line says about the revive.
    enum class Notice { None, VideoFailed, VideoClosed };

    // --- editor data
    void SetStopwatch(Stopwatch* stopwatch, Engine::SceneObject* countdown);
    void SetButtons(UI_Button* ad, UI_Button* retry);
    void SetPhases(LevelSequence* sequence, DefeatPhase* defeat);
    // When the countdown runs out, the countdown and the revive shrink away on these (without
    // one, an element goes at once).
    void SetShrinkPopups(RectTransformScalePopup* countdown, RectTransformScalePopup* ad);

    // Called by the defeat phase's begin: the offer and the countdown start.
    void Show();
    bool Shown() const { return _shown; }
    int Shows() const { return _shows; }
    // The revive offer is still open (the countdown has not run out).
    bool Offered() const { return _offered; }
    Notice CurrentNotice() const { return _notice; }

    // Raised when the player declines the revive and retries.
    Engine::Event<>& OnRetry() { return _onRetry; }
    // Raises OnRetry only (what the defeat phase listens to).
    void Retry() { _onRetry.Raise(); }
    // The retry button: OnRetry, the collection as last saved, the level from its start.
    void Restart();
    // The revive button: the countdown waits and a video is asked for.
    void TryShowAd();
    void ContinueStopwatch();
    // The countdown ran out: the offer goes, the retry stays.
    void DisableAdButton();

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Subscribe();
    void Unsubscribe();
    void AdCompleted(const Engine::AdReward& reward);
    void AdFailed();
    void AdClosed();
    void SetShown(Engine::SceneObject* object, bool shown);
    void ShowAgain(Engine::SceneObject* object, RectTransformScalePopup* popup);
    void ShrinkAway(Engine::SceneObject* object, RectTransformScalePopup* popup);

    Engine::Ref<Stopwatch> _stopwatch;
    Engine::Ref<Engine::SceneObject> _countdown;
    Engine::Ref<UI_Button> _ad, _retry;
    Engine::Ref<RectTransformScalePopup> _countdownPopup, _adPopup;
    Engine::Ref<LevelSequence> _sequence;
    Engine::Ref<DefeatPhase> _defeat;
    Engine::Subscription _began, _ended, _adPressed, _retryPressed;
    Engine::Subscription _rewarded, _clicked, _started, _failed, _closed;
    bool _enabledSubscriptions = false;
    bool _subscribed = false;
    bool _finishedWatchingAd = false;
    bool _shown = false;
    bool _offered = false;
    int _shows = 0;
    Notice _notice = Notice::None;
    Engine::Event<> _onRetry;
};

} // namespace Morvane
