#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Morvane {

class Bullet;

// Where a fighter's shots come from: each shot asks for one pooled bullet.
class Ammunition : public Engine::Component {
public:
    // The next bullet, taken from its pool and active; none when nothing can be fired.
    virtual Bullet* Get() = 0;

    // Raised for every shot the ammunition hands out (shot sounds and muzzle effects listen).
    Engine::Event<Bullet&>& OnAmmunitionUsed() { return _onAmmunitionUsed; }
    void InvokeAmmunitionUsed(Bullet& bullet) { _onAmmunitionUsed.Raise(bullet); }

private:
    Engine::Event<Bullet&> _onAmmunitionUsed;
};

} // namespace Morvane
