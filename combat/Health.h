#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Morvane {

class Damageable;

// The hit points of a fighter, always within 0..MAX. It takes the hits of its Damageable (while
// enabled) and announces every change; Death watches those announcements.
class Health : public Engine::Component {
public:
    static constexpr int MAX = 100;

    // While false no health changes at all (the tester panel blocks damage with it).
    static inline bool Changeable = true;

    // --- editor data
    // The damageable whose hits this health takes; none takes no hits.
    void SetDamageable(Damageable* damageable);
    void SetTakeDamage(bool takeDamage) { _takeDamage = takeDamage; }
    // Full and default hit points (30 by default).
    void SetDefaultHealth(int health) { _health = health; }
    int DefaultHealth() const { return _health; }

    // --- reads
    int Current() const { return _current; }
    // The value before the last change, and its fraction of the default.
    int Previous() const { return _previous; }
    float PreviousPercentage() const { return _previousPercentage; }
    // Current / default, within 0..1 (0 when the default is 0).
    float GetPercentage() const;

    // --- changes (none while Changeable is false)
    // Clamps to 0..MAX, remembers the old value and raises OnUpdated.
    void SetHealth(int health);
    void SetDefault() { SetHealth(_health); }
    // SetHealth(Current - damage), then OnDamaged(damage).
    void Damage(int damage);
    void Increase(int amount);
    // A roster swap: takes over the old fighter's hit points as they are, with no event.
    void Initialize(const Health& old);
    // The hit handler: a living fighter that takes damage loses the hit's amount.
    void Check(Damageable& damageable);

    // After every change, with this health.
    Engine::Event<Health&>& OnUpdated() { return _onUpdated; }
    // After Damage, with the damage.
    Engine::Event<int>& OnDamaged() { return _onDamaged; }

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Subscribe();
    void Unsubscribe();

    Engine::Ref<Damageable> _damageable;
    bool _takeDamage = true;
    int _health = 30;
    int _current = 30;
    int _previous = 30;
    float _previousPercentage = 1.0f;
    Engine::Event<Health&> _onUpdated;
    Engine::Event<int> _onDamaged;

    Engine::Ref<Damageable> _subscribed;
    Engine::Subscription _hitSubscription;
};

} // namespace Morvane
