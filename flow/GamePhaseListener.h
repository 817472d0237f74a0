#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Morvane {

class Phase;

// Turns phase changes into two plain events for the scene's wiring: the start screen began, the
// ride began. A repeated announcement of the same phase raises its event again.
class GamePhaseListener : public Engine::Component {
public:
    Engine::Event<> onTapToBegin;
    Engine::Event<> onMain;

    void OnStart() override;
    void OnDestroyed() override;

private:
    void OnPhaseChanged(Phase* phase);

    Engine::Subscription _subscription;
};

} // namespace Morvane
