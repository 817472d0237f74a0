#pragma once
#include "economy/RewardsPhase.h"
#include "flow/LevelSequence.h"
#include "flow/Phase.h"
#include "flow/UI_Phase.h"

namespace Morvane {

// Stand-in for the screen that leads into the chest room until the chest room is built: it shows
// its interface and goes to the rewards when its next-phase button is released. No transition of
// the game leads into it; it is listed so that the sequence knows every phase type.
class GoToChestRoomPhase : public Phase {
public:
    void SetPhaseUI(UI_Phase* ui) { _phaseUI = ui; }

    // The next-phase button was released.
    void GoToNextPhase() {
        if (LevelSequence* sequence = _sequence.Get()) sequence->SetState<RewardsPhase>();
    }

protected:
    void CallBegin() override {
        if (UI_Phase* ui = _phaseUI.Get()) ui->Show();
    }
    void OnTick() override {}
    void OnEnded() override {
        if (UI_Phase* ui = _phaseUI.Get()) ui->Hide();
    }

private:
    Engine::Ref<UI_Phase> _phaseUI;
};

} // namespace Morvane
