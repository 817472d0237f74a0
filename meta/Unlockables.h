#pragma once
#include "flow/SingletonBase.h"
#include "platform/core/Event.h"

#include <memory>

namespace Morvane {

class Unlockable;

// The manager of the collection during play. For now it holds no unlockables: it answers which one
// the level-by-level progression unlocks next (standing for the player save's next unlockable, none
// unless a caller sets it), relays the riding events, and its load and save have nothing to do yet.
class Unlockables : public SingletonBase<Unlockables> {
public:
    // The next unlockable of the progression, or none when everything is unlocked.
    std::shared_ptr<Unlockable> GetNextUnlockable() const { return _nextUnlockable; }
    void SetNextUnlockable(std::shared_ptr<Unlockable> next) { _nextUnlockable = std::move(next); }

    // Re-apply / record the stored state of every unlockable (none yet).
    void Load() {}
    void Save() {}

    Engine::Event<const std::shared_ptr<Unlockable>&>& OnRide() { return _onRide; }
    Engine::Event<>& OnStopRiding() { return _onStopRiding; }
    void InvokeRidingThis(const std::shared_ptr<Unlockable>& unlockable) { _onRide.Raise(unlockable); }
    void InvokeUnride() { _onStopRiding.Raise(); }

private:
    std::shared_ptr<Unlockable> _nextUnlockable;
    Engine::Event<const std::shared_ptr<Unlockable>&> _onRide;
    Engine::Event<> _onStopRiding;
};

} // namespace Morvane
