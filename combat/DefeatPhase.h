#pragma once
#include "flow/Phase.h"

namespace Morvane {

// Stand-in for the defeat phase until the victory and defeat phases are built: the phase the
// rider's dying state hands over to. It announces itself globally, as the full phase does, and
// does nothing else yet (the defeat screen, revive and retry come with it).
class DefeatPhase : public Phase {
public:
    static Engine::Event<>& OnBeginGlobal() {
        static Engine::Event<> event;
        return event;
    }

protected:
    void CallBegin() override { OnBeginGlobal().Raise(); }
    void OnTick() override {}
    void OnEnded() override {}
};

} // namespace Morvane
