#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <memory>

namespace Morvane {

class Unlockable;

// Stand-in for a monster's unlockable responder until the collection is built: it names the
// unlockable the monster stands for and answers whether it is unlocked. The unlockables carry no
// saved unlock state yet, so the answer is held here (set by the scene setup or a test); reporting
// the unlock on the monster's death comes with the collection.
class OnDeathUnlockableResponse : public Engine::Component {
public:
    const std::shared_ptr<Unlockable>& GetUnlockable() const { return _unlockable; }
    void SetUnlockable(std::shared_ptr<Unlockable> unlockable) { _unlockable = std::move(unlockable); }

    bool Unlocked() const { return _unlocked; }
    void SetUnlocked(bool unlocked) { _unlocked = unlocked; }

    // Reports the monster's unlockable on OnUnlocked; the won boss duel forces it whether or not
    // the boss died.
    void Unlock() { OnUnlocked().Raise(_unlockable); }
    void ForceUnlock() { Unlock(); }
    static Engine::Event<const std::shared_ptr<Unlockable>&>& OnUnlocked() {
        static Engine::Event<const std::shared_ptr<Unlockable>&> event;
        return event;
    }

private:
    std::shared_ptr<Unlockable> _unlockable;
    bool _unlocked = false;
};

} // namespace Morvane
