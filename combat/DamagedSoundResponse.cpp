/*
 * Plays the configured sound for each hit, or nothing without one.
 */
#include "combat/DamagedSoundResponse.h"

#include "combat/PooledSound.h"

namespace Morvane {

void DamagedSoundResponse::OnDamaged(Damageable&) {
    if (_damaged) PlayPooledSound(GetScene(), *_damaged);
}

} // namespace Morvane
