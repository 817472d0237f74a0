#pragma once
#include "flow/Phase.h"

namespace Morvane {

class UI_Phase;
class UI_Report;

// The report screen, entered when a game resumes on it: "LEVEL n Completed", then the chest room
// (with three keys or more) or the next level.
class ReportPhase : public Phase {
public:
    void SetPhaseUI(UI_Phase* ui);
    void SetReport(UI_Report* report);

    // The chest room's button: the stored room, unchanged.
    void Chest();
    // The next button: the next level.
    void Next();

    static Engine::Event<>& OnBeginGlobal();
    static Engine::Event<>& OnEndGlobal();

protected:
    void CallBegin() override;
    void OnTick() override {}
    void OnEnded() override;

private:
    Engine::Ref<UI_Phase> _phaseUI;
    Engine::Ref<UI_Report> _victoryUI;
};

} // namespace Morvane
