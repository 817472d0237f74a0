#pragma once
#include "economy/RewardsPhase.h"
#include "flow/LevelSequence.h"
#include "flow/Phase.h"
#include "flow/UI_Phase.h"

namespace Morvane {

// A screen that leads into the chest room: it shows its interface and goes to the rewards (the
// stored room, unchanged) when its next-phase button is released. No transition of the game leads
// into it; it is listed so that the sequence knows every phase type, and a screen of its own is
// ready for a flow that wants it.
class GoToChestRoomPhase : public Phase {
public:
    void SetPhaseUI(UI_Phase* ui) { _phaseUI = ui; }

    // The next-phase button was released.
    void GoToNextPhase() {
        LevelSequence* sequence = _sequence.Get();
        if (sequence && sequence->Current() == this) sequence->SetState<RewardsPhase>();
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
