#pragma once
#include "flow/Phase.h"

namespace Morvane {

class UI_Phase;

// The report screen, entered only when a game resumes on it. For now it announces its begin and
// end and shows its interface; the report itself and the way on come with the economy.
class ReportPhase : public Phase {
public:
    void SetPhaseUI(UI_Phase* ui);

    static Engine::Event<>& OnBeginGlobal();
    static Engine::Event<>& OnEndGlobal();

protected:
    void CallBegin() override;
    void OnTick() override {}
    void OnEnded() override;

private:
    Engine::Ref<UI_Phase> _phaseUI;
};

} // namespace Morvane
