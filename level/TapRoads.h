#pragma once
#include "platform/core/Component.h"

namespace Morvane {

// Stand-in for the tap-road finale of a level until the tap roads are built: it records the two
// calls the level instance makes, so that the type decision and the colouring can be seen.
class TapRoads : public Engine::Component {
public:
    // Collects the road markers and their colour changers (recorded only, for now).
    void Initialize() { ++_initializeCalls; }
    // Colours the markers; needs Initialize first (recorded only, for now).
    void SetColors() { ++_setColorsCalls; }

    int InitializeCalls() const { return _initializeCalls; }
    int SetColorsCalls() const { return _setColorsCalls; }
    bool Initialized() const { return _initializeCalls > 0; }

private:
    int _initializeCalls = 0;
    int _setColorsCalls = 0;
};

} // namespace Morvane
