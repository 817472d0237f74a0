#pragma once
#include "flow/Phase.h"

namespace Morvane {

class LevelManager;
class UI_Phase;

// Uncovers the screen (animated) and goes to the start screen, or straight to the ride when the
// level is being restarted.
class FadeOutPhase : public Phase {
public:
    void SetPhaseUI(UI_Phase* ui);
    void SetLevelManager(LevelManager* manager);

protected:
    void CallBegin() override;
    void OnTick() override {}
    void OnEnded() override {}

private:
    Engine::Ref<UI_Phase> _phaseUI;
    Engine::Ref<LevelManager> _levelManager;
};

} // namespace Morvane
