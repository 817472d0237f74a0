#pragma once
#include "flow/Phase.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Morvane {

class UI_Defeat;
class UI_Phase;

// The phase after the rider's death: it announces itself (the health bars hide on it) and shows
// the defeat screen, which offers a revive for a video or a retry. Retrying is reported to
// analytics here; the screen itself restarts the level or revives the rider.
class DefeatPhase : public Phase {
public:
    // --- editor data
    void SetPhaseUI(UI_Phase* ui);
    void SetDefeat(UI_Defeat* defeat);

    // Heard on the defeat screen's retry: the level failed, and how long it was played.
    void OnRetry();
    // Begins the current level again, straight into the ride.
    void Restart();

    static Engine::Event<>& OnBeginGlobal();

protected:
    void CallBegin() override;
    void OnTick() override {}
    void OnEnded() override;

private:
    void Unsubscribe();

    Engine::Ref<UI_Phase> _phaseUI;
    Engine::Ref<UI_Defeat> _defeat;
    Engine::Ref<UI_Defeat> _subscribed;
    Engine::Subscription _retrySubscription;
};

} // namespace Morvane
