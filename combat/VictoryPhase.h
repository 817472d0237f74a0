#pragma once
#include "flow/Phase.h"

namespace Morvane {

// Stand-in for the victory phase until the victory and defeat phases are built: the phase a won
// level's celebration hands over to. It only announces itself (saving the currencies, the
// interstitial and the way on to the rewards come with it).
class VictoryPhase : public Phase {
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
