#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Morvane {

class Damageable;

// Base of the components that present a hit: each listens to one Damageable while enabled and
// plays one effect per hit.
class DamagedResponse : public Engine::Component {
public:
    // --- editor data: the damageable listened to; the one on this object or its parents when
    // not set.
    void SetDamageable(Damageable* damageable);
    Damageable* GetDamageable() const { return _damageable.Get(); }

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

protected:
    virtual void OnDamaged(Damageable& damageable) = 0;

private:
    void Subscribe();
    void Unsubscribe();

    Engine::Ref<Damageable> _damageable;
    Engine::Ref<Damageable> _subscribed;
    Engine::Subscription _subscription;
};

} // namespace Morvane
