/*
 * Keeps at most one subscription to a death, made on enable and dropped on disable, and passes the
 * event to the derived class.
 */
#include "combat/OnDeathResponse.h"

#include "combat/Death.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void OnDeathResponse::SetDeath(Death* death) {
    // Read before Unsubscribe clears it.
    const bool listening = static_cast<bool>(_subscribed);
    Unsubscribe();
    _death = death;
    // The second condition covers a component enabled without a death, which had nothing to
    // subscribe to until now.
    if (listening || (IsCreated() && IsActiveAndEnabled())) Subscribe();
}

void OnDeathResponse::OnCreated() {
    if (!_death) _death = Object().GetComponentInParent<Death>();
}

void OnDeathResponse::OnEnabled() {
    Subscribe();
}

void OnDeathResponse::OnDisabled() {
    Unsubscribe();
}

void OnDeathResponse::Subscribe() {
    Unsubscribe();
    Death* death = _death.Get();
    if (!death) return;
    _subscribed = death;
    _subscription = death->OnDeath().Add([this] { OnDeath(); }, this);
}

void OnDeathResponse::Unsubscribe() {
    if (Death* death = _subscribed.Get()) death->OnDeath().Remove(_subscription);
    _subscribed = nullptr;
    _subscription = {};
}

} // namespace Morvane
