#include "combat/Health.h"

#include "combat/Damageable.h"
#include "combat/HealthChanges.h"

#include <algorithm>
#include <cstdint>

namespace Morvane {

namespace {
// Sums are taken wide so that no damage or pickup amount can overflow before the clamp.
int ClampHealth(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, Health::MAX));
}
} // namespace

void Health::SetDamageable(Damageable* damageable) {
    const bool listening = static_cast<bool>(_subscribed);
    Unsubscribe();
    _damageable = damageable;
    if (listening || (IsCreated() && IsActiveAndEnabled())) Subscribe();
}

void Health::OnCreated() {
    // Creation sets the starting hit points directly: it is not a change, so it happens even while
    // changes are blocked (a fighter made then must not start dead).
    _current = ClampHealth(_health);
    _previous = _current;
    _previousPercentage = GetPercentage();
}

void Health::OnEnabled() {
    Subscribe();
}

void Health::OnDisabled() {
    Unsubscribe();
}

void Health::Subscribe() {
    Unsubscribe();
    Damageable* damageable = _damageable.Get();
    if (!damageable) return;
    _subscribed = damageable;
    _hitSubscription = damageable->OnDamaged().Add([this](Damageable& hit) { Check(hit); }, this);
}

void Health::Unsubscribe() {
    if (Damageable* damageable = _subscribed.Get()) damageable->OnDamaged().Remove(_hitSubscription);
    _subscribed = nullptr;
    _hitSubscription = {};
}

float Health::GetPercentage() const {
    if (_health == 0) return 0.0f;
    return std::clamp(static_cast<float>(_current) / static_cast<float>(_health), 0.0f, 1.0f);
}

void Health::SetHealth(int health) {
    if (!Changeable) return;
    _previousPercentage = GetPercentage();
    _previous = _current;
    _current = ClampHealth(health);
    _onUpdated.Raise(*this);
    HealthChanges::OnChanged().Raise(*this);
}

void Health::Damage(int damage) {
    SetHealth(ClampHealth(std::int64_t{_current} - damage));
    _onDamaged.Raise(damage);
}

void Health::Increase(int amount) {
    SetHealth(ClampHealth(std::int64_t{_current} + amount));
}

void Health::Initialize(const Health& old) {
    _current = old._current;
}

void Health::Check(Damageable& damageable) {
    if (_current > 0 && _takeDamage) SetHealth(ClampHealth(std::int64_t{_current} - damageable.Current()));
}

} // namespace Morvane
