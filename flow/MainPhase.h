#pragma once
#include "flow/Phase.h"

namespace Morvane {

class UI_Phase;

// The ride. Announces itself globally and sends the level's progression start.
class MainPhase : public Phase {
public:
    void SetPhaseUI(UI_Phase* ui);

    // Raised every time a main phase begins (the pickable magnet listens).
    static Engine::Event<>& OnBeginGlobal();

protected:
    void CallBegin() override;
    void OnTick() override {}
    void OnEnded() override;

private:
    Engine::Ref<UI_Phase> _phase;
};

} // namespace Morvane
