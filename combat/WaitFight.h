#pragma once
#include "flow/State.h"
#include "platform/core/Handle.h"

namespace Morvane {

class States;
class WaitTime;

// A rider state that waits without doing anything; Next() switches its machine to the fight.
// Nothing in the game calls Next() yet.
class WaitFight : public State {
public:
    void SetWaitTime(WaitTime* waitTime);
    // The machine to switch; the States on the same object when not set.
    void SetStates(States* states);

    void OnStateStart() override {}
    void Tick() override {}
    void End() override {}

    void Next();

    void OnCreated() override;

private:
    Engine::Ref<WaitTime> _waitTime;
    Engine::Ref<States> _states;
};

} // namespace Morvane
