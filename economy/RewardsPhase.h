#pragma once
#include "flow/Phase.h"

namespace Morvane {

class UI_Phase;

// The chest room after a won level with three or more keys. For now it announces itself and shows
// its interface; the chests and the way on come with the rewards.
class RewardsPhase : public Phase {
public:
    void SetPhaseUI(UI_Phase* ui);

    static Engine::Event<>& OnBeginGlobal();

protected:
    void CallBegin() override;
    void OnTick() override {}
    void OnEnded() override;

private:
    Engine::Ref<UI_Phase> _phaseUI;
};

} // namespace Morvane
