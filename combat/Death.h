#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Morvane {

class Health;

// Watches a fighter's hit points: every update that leaves them at 0 or less announces death
// (again on each such update); any update above 0 makes the fighter alive again.
class Death : public Engine::Component {
public:
    // --- editor data: the watched health, the Health on the same object when not set.
    void SetHealth(Health* health);
    Health* GetHealth() const { return _health.Get(); }

    bool Dead() const { return _dead; }
    void Check(Health& health);

    Engine::Event<>& OnDeath() { return _onDeath; }

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Subscribe();
    void Unsubscribe();

    Engine::Ref<Health> _health;
    bool _dead = false;
    Engine::Event<> _onDeath;

    Engine::Ref<Health> _subscribed;
    Engine::Subscription _updated;
};

} // namespace Morvane
