#pragma once
#include "flow/Phase.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <string>

namespace Morvane {

class Rewards;
class Unlockables;

// The phase after a won level: it reports the completed level, shows an interstitial when one is
// due and, once that is over (or at once when none is due), saves the collection and both
// currencies and goes on to the chest room with three or more keys, else to the progress screen.
// The interstitial's callbacks are heard only while this phase is current.
class VictoryPhase : public Phase {
public:
    static constexpr int KEYS_FOR_REWARDS = 3;

    // --- editor data (not used by the phase's own steps)
    void SetUnlockables(Unlockables* unlockables);
    // The chest room's reward set, drawn anew before the room opens (found in the scene when
    // not set).
    void SetRewards(Rewards* rewards);

    // Saves and moves on.
    void Continue();

    // The outside service's interstitial callbacks, each reported to analytics.
    void InterstitialReady();
    void InterstitialLoadFailed();
    void InterstitialShowSucceeded(const std::string& data);
    void InterstitialShowFailed(const std::string& data);
    void InterstitialAdClosed();

protected:
    void CallBegin() override;
    void OnTick() override {}
    void OnEnded() override;

private:
    void Subscribe();
    void Unsubscribe();

    Engine::Ref<Unlockables> _unlockables;
    Engine::Ref<Rewards> _rewards;
    bool _subscribed = false;
    Engine::Subscription _ready;
    Engine::Subscription _loadFailed;
    Engine::Subscription _showSucceeded;
    Engine::Subscription _showFailed;
    Engine::Subscription _closed;
};

} // namespace Morvane
