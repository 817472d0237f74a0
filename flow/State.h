#pragma once
#include "platform/core/Component.h"

namespace Morvane {

// One behaviour of a rider (idle, riding, fighting, ...), switched by its States machine. The
// machine's start step is OnStateStart: the engine's own OnStart hook (before the first tick) is a
// different moment and stays free for the state's set-up.
class State : public Engine::Component {
public:
    virtual void OnStateStart() = 0;
    virtual void Tick() = 0;
    virtual void End() = 0;
};

} // namespace Morvane
