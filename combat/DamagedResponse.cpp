/*
 * Ties a subscription to the enabled state, so derived classes only implement OnDamaged.
 * _subscribed remembers which object holds the subscription, so removal still reaches it after
 * _damageable has changed.
 */
#include "combat/DamagedResponse.h"

#include "combat/Damageable.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void DamagedResponse::SetDamageable(Damageable* damageable) {
    // Read before Unsubscribe, which clears _subscribed.
    const bool listening = static_cast<bool>(_subscribed);
    Unsubscribe();
    _damageable = damageable;
    if (listening || (IsCreated() && IsActiveAndEnabled())) Subscribe();
}

void DamagedResponse::OnCreated() {
    if (!_damageable) _damageable = Object().GetComponentInParent<Damageable>();
}

void DamagedResponse::OnEnabled() {
    Subscribe();
}

void DamagedResponse::OnDisabled() {
    Unsubscribe();
}

void DamagedResponse::Subscribe() {
    // Dropping the old subscription first keeps repeated calls from playing the effect twice per
    // hit.
    Unsubscribe();
    Damageable* damageable = _damageable.Get();
    if (!damageable) return;
    _subscribed = damageable;
    _subscription = damageable->OnDamaged().Add([this](Damageable& hit) { OnDamaged(hit); }, this);
}

void DamagedResponse::Unsubscribe() {
    if (Damageable* damageable = _subscribed.Get()) damageable->OnDamaged().Remove(_subscription);
    _subscribed = nullptr;
    _subscription = {};
}

} // namespace Morvane
