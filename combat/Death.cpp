/*
 * Derives a dead flag from health updates while enabled. Subscribing does not check the current
 * hit points, so the flag keeps its value until the next update or a direct call to Check.
 */
#include "combat/Death.h"

#include "combat/Health.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void Death::SetHealth(Health* health) {
    const bool listening = static_cast<bool>(_subscribed);
    Unsubscribe();
    _health = health;
    if (listening || (IsCreated() && IsActiveAndEnabled())) Subscribe();
}

void Death::OnCreated() {
    if (!_health) _health = Object().GetComponent<Health>();
}

void Death::OnEnabled() {
    Subscribe();
}

void Death::OnDisabled() {
    Unsubscribe();
}

void Death::Subscribe() {
    // Leaves at most one subscription, however often this is called.
    Unsubscribe();
    Health* health = _health.Get();
    if (!health) return;
    _subscribed = health;
    _updated = health->OnUpdated().Add([this](Health& updated) { Check(updated); }, this);
}

void Death::Unsubscribe() {
    if (Health* health = _subscribed.Get()) health->OnUpdated().Remove(_updated);
    _subscribed = nullptr;
    _updated = {};
}

void Death::Check(Health& health) {
    if (health.Current() <= 0) {
        // Set before the event, so death listeners already read Dead() as true.
        _dead = true;
        _onDeath.Raise();
    } else {
        _dead = false;
    }
}

} // namespace Morvane
