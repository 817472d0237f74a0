/*
 * On death, plays the sound template if one is set.
 */
#include "combat/OnDeathSoundResponse.h"

#include "combat/PooledSound.h"

namespace Morvane {

void OnDeathSoundResponse::OnDeath() {
    if (_sound) PlayPooledSound(GetScene(), *_sound);
}

} // namespace Morvane
