#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <typeindex>

namespace Morvane {

class LevelManager;
class LevelSequence;
class Phase;
class UI_Defeat;
class UI_ProgressPhase;
class Unlockable;

// The end-of-level screens in their least working form, until the real screens take over: each
// leads on after a short wait, as a player who takes every default would, so that a level can be
// won or lost and the next one begins.
//   victory  (off: the victory phase leads on by itself) saves both balances, then the chest room
//            with three keys or more, else the progress
//   defeat   the defeat screen's retry (reported by the defeat phase), then the level again (the
//            catalogue's Begin: same level, the full sequence)
//   rewards  opens one chest per key (the chests' rewards come with the chest room), then the
//            progress when there is a next unlockable, else the next level
//   progress claims the screen's step for the next unlockable (or the bonus level's own); when it
//            fills the bar, the unlock is claimed by a rewarded video as the unlock screen offers
//            it (free for a bonus level when the remote switch says so): a watched video unlocks it,
//            an unwatched one skips it; then the next level
//   report   the chest room with three keys or more, else the next level
// Each way can be switched off once its screen leads on by itself. A way acts only if no other
// phase change was announced during the wait.
class ResultScreensStandIn : public Engine::Component {
public:
    static constexpr float DEFAULT_WAIT = 1.0f;

    struct Ways {
        bool victory = false;
        bool defeat = true;
        bool rewards = true;
        bool progress = true;
        bool report = true;
    };

    void SetWays(const Ways& ways) { _ways = ways; }
    const Ways& GetWays() const { return _ways; }
    // Scaled seconds each screen stays before it leads on.
    void SetWait(float seconds) { _wait = seconds; }
    void SetSequence(LevelSequence* sequence);
    void SetLevelManager(LevelManager* manager);
    void SetDefeatScreen(UI_Defeat* screen);

    // What the stand-in screen of `phase` shows while it waits: a title and a line of what it
    // hands out. False for a phase this stand-in does not lead on from.
    struct Screen {
        const char* title = "";
        char detail[96] = {};
    };
    bool Describe(const Phase* phase, Screen& screen) const;
    // The drawn defeat screen's retry button: retries at the next tick instead of after the wait.
    void RequestRetry() { _retryRequested = true; }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    enum class Way { None, Victory, Defeat, Rewards, Progress, Report };

    Way WayOf(const Phase* phase) const;
    UI_ProgressPhase* ProgressScreen() const;
    void ClaimProgress();
    void EndUnlockVideo(Unlockable& unlockable, bool bonus);
    void GoToNextUnlockable();
    void FinishProgress(bool skipped);
    void OnPhaseChanged(Phase* phase);
    Engine::Routine LeadOn(Way way, std::uint64_t change);
    void Act(Way way);

    Ways _ways;
    float _wait = DEFAULT_WAIT;
    Engine::Ref<LevelSequence> _sequence;
    Engine::Ref<LevelManager> _manager;
    Engine::Ref<UI_Defeat> _defeatScreen;
    Engine::Subscription _phaseChanged;
    std::uint64_t _changes = 0;
    bool _retryRequested = false;
    bool _unlockRewarded = false; // the unlock video under way has rewarded
};

} // namespace Morvane
