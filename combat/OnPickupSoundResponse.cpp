/*
 * Plays a sound on a pickable's pickup event while enabled; Play can also be called directly.
 */
#include "combat/OnPickupSoundResponse.h"

#include "combat/Pickable.h"
#include "combat/PooledSound.h"

namespace Morvane {

void OnPickupSoundResponse::SetPickable(Pickable* pickable) {
    _pickable = pickable;
}

void OnPickupSoundResponse::Play() {
    if (_audio) PlayPooledSound(GetScene(), *_audio);
}

void OnPickupSoundResponse::OnEnabled() {
    Pickable* pickable = _pickable.Get();
    if (!pickable) return;
    // OnDisabled unsubscribes from this pickable, whatever SetPickable has been given in the
    // meantime.
    _listened = pickable;
    _subscription = pickable->OnPickedUp().Add([this] { Play(); }, this);
}

void OnPickupSoundResponse::OnDisabled() {
    if (Pickable* pickable = _listened.Get()) pickable->OnPickedUp().Remove(_subscription);
    _listened = nullptr;
    _subscription = {};
}

} // namespace Morvane
