#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Morvane {

// Raises an editor-wired event when it is created.
class OnAwakeListener : public Engine::Component {
public:
    Engine::Event<>& onAwake() { return _onAwake; }
    void OnCreated() override { _onAwake.Raise(); }

private:
    Engine::Event<> _onAwake;
};

} // namespace Morvane
