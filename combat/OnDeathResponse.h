#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Morvane {

class Death;

// Base of the components that present a death: each listens to one Death while enabled.
class OnDeathResponse : public Engine::Component {
public:
    // --- editor data: the death listened to; the one on this object or its parents when not set.
    void SetDeath(Death* death);
    Death* GetDeath() const { return _death.Get(); }

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

protected:
    virtual void OnDeath() = 0;

private:
    void Subscribe();
    void Unsubscribe();

    Engine::Ref<Death> _death;
    Engine::Ref<Death> _subscribed;
    Engine::Subscription _subscription;
};

} // namespace Morvane
