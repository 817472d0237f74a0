/*
 * Announces a destruction once and then hides the visuals.
 */
#include "combat/Destroyable.h"

#include "platform/core/SceneObject.h"

namespace Morvane {

void Destroyable::SetVisuals(Engine::SceneObject* visuals) {
    _visuals = visuals;
}

void Destroyable::Destroy() {
    if (_destroyed) return;
    // Set before the event, so a listener that calls Destroy again returns at once.
    _destroyed = true;
    _onDestroyed.Raise(*this);
    if (Engine::SceneObject* visuals = _visuals.Get()) visuals->SetActive(false);
}

} // namespace Morvane
