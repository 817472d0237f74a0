/*
 * Passes a blast on to a Destroyable: the one set by hand, or else the one OnCreated finds on the
 * same object. With neither, Effect does nothing.
 */
#include "combat/ExplosionEffectable.h"

#include "combat/Destroyable.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void ExplosionEffectableDestroyable::SetDestroyable(Destroyable* destroyable) {
    _destroyable = destroyable;
}

void ExplosionEffectableDestroyable::Effect() {
    if (Destroyable* destroyable = _destroyable.Get()) destroyable->Destroy();
}

void ExplosionEffectableDestroyable::OnCreated() {
    if (!_destroyable) _destroyable = Object().GetComponent<Destroyable>();
}

} // namespace Morvane
