#pragma once
#include "flow/Phase.h"

namespace Morvane {

class LevelManager;
class UI_Phase;
class UI_ProgressPhase;

// The progress screen after a won level: shows its interface and opens the screen; the screen's
// claim leads to the next level.
class ProgressPhase : public Phase {
public:
    void SetPhaseUI(UI_Phase* ui);
    void SetProgressScreen(UI_ProgressPhase* screen);
    void SetLevelManager(LevelManager* manager);

    UI_ProgressPhase* UI_Progress() const { return _ui_progress.Get(); }

protected:
    void CallBegin() override;
    void OnTick() override {}
    void OnEnded() override;

private:
    Engine::Ref<UI_Phase> _phaseUI;
    Engine::Ref<UI_ProgressPhase> _ui_progress;
    Engine::Ref<LevelManager> _levelManager;
};

} // namespace Morvane
