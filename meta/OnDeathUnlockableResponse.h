#pragma once
#include "combat/OnDeathResponse.h"
#include "platform/core/Event.h"

#include <memory>

namespace Morvane {

class Unlockable;

// On a monster: names the unlockable the monster stands for. Its encounter reads through it
// whether the monster is already collected (no "NEW!", a shorter start delay), and while enabled
// it reports the unlockable on OnUnlocked when the monster dies; the won boss duel forces the same
// report. The unlock progression manager hears the reports.
class OnDeathUnlockableResponse : public OnDeathResponse {
public:
    // --- editor data
    const std::shared_ptr<Unlockable>& GetUnlockable() const { return _unlockable; }
    void SetUnlockable(std::shared_ptr<Unlockable> unlockable) { _unlockable = std::move(unlockable); }

    // The monster's unlockable is unlocked; false without one.
    bool Unlocked() const;

    // Report the unlockable, none when the monster names none (a beaten monster; the won duel,
    // whether or not the boss died).
    void Unlock();
    void ForceUnlock() { Unlock(); }
    static Engine::Event<const std::shared_ptr<Unlockable>&>& OnUnlocked();

protected:
    void OnDeath() override { Unlock(); }

private:
    std::shared_ptr<Unlockable> _unlockable;
};

} // namespace Morvane
