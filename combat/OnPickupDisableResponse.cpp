/*
 * Deactivates an activator when a pickable raises its pickup event, listening only while enabled.
 */
#include "combat/OnPickupDisableResponse.h"

// The activator header needs the full scene object type.
#include "platform/core/SceneObject.h"

#include "combat/Pickable.h"
#include "flow/Activator.h"

namespace Morvane {

void OnPickupDisableResponse::SetPickable(Pickable* pickable) {
    _pickable = pickable;
}

void OnPickupDisableResponse::SetActivator(Activator* activator) {
    _activator = activator;
}

void OnPickupDisableResponse::OnEnabled() {
    Pickable* pickable = _pickable.Get();
    if (!pickable) return;
    // Kept apart from _pickable, which may be replaced while enabled, so the subscription is
    // removed from the pickable it was added to.
    _listened = pickable;
    _subscription = pickable->OnPickedUp().Add([this] { Disable(); }, this);
}

void OnPickupDisableResponse::OnDisabled() {
    if (Pickable* pickable = _listened.Get()) pickable->OnPickedUp().Remove(_subscription);
    _listened = nullptr;
    _subscription = {};
}

// Runs inside the pickup event, so the deactivation comes before the pickable gives its reward.
void OnPickupDisableResponse::Disable() {
    if (Activator* activator = _activator.Get()) activator->Deactivate();
}

} // namespace Morvane
