#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Morvane {

// The unlocked state of an unlockable card on a result screen. What the card shows comes with
// the card widgets; this holds the two moments the presentation responders listen to: OnReset when
// the state begins, then OnUnlocked when its unlockable was unlocked since the last save.
class UI_UnlockableUnlocked : public Engine::Component {
public:
    Engine::Event<>& OnUnlocked() { return _onUnlocked; }
    Engine::Event<>& OnReset() { return _onReset; }

    void InvokeReset() { _onReset.Raise(); }
    void InvokeUnlocked() { _onUnlocked.Raise(); }

private:
    Engine::Event<> _onUnlocked;
    Engine::Event<> _onReset;
};

} // namespace Morvane
