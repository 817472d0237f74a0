#pragma once
#include "platform/core/Event.h"

namespace Morvane {

class State;
class States;

// Every state machine's changes, announced in one place for tools that watch the whole game (the
// headless run's trace). Raised after each change with the machine and the state current at that
// moment, none when the asked type was missing. Game code does not listen: it reaches a rider's
// states directly.
class StateChanges {
public:
    static Engine::Event<States&, State*>& OnChanged();
};

} // namespace Morvane
