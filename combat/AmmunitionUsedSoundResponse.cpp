/*
 * Plays a pooled sound for each shot of an ammunition, picked by the bullet's type; the
 * subscription lasts from OnEnabled to OnDisabled.
 */
#include "combat/AmmunitionUsedSoundResponse.h"

#include "combat/Ammunition.h"
#include "combat/Bullet.h"
#include "combat/PooledSound.h"

#include <typeinfo>

namespace Morvane {

void AmmunitionUsedSoundResponse::OnEnabled() {
    Ammunition* ammunition = _ammunition.Get();
    if (!ammunition) return;
    _listened = ammunition;
    _subscription = ammunition->OnAmmunitionUsed().Add([this](Bullet& bullet) { Play(bullet); }, this);
}

void AmmunitionUsedSoundResponse::OnDisabled() {
    if (Ammunition* ammunition = _listened.Get()) ammunition->OnAmmunitionUsed().Remove(_subscription);
    _listened = nullptr;
    _subscription = {};
}

void AmmunitionUsedSoundResponse::Play(const Bullet& bullet) {
    const Engine::Template* sound = nullptr;
    // typeid matches the exact class, so a class derived from DefaultBullet or SuperBullet would
    // leave sound null and play nothing, as BossBullet does.
    if (typeid(bullet) == typeid(DefaultBullet))
        sound = _default;
    else if (typeid(bullet) == typeid(SuperBullet))
        sound = _super;
    if (sound) PlayPooledSound(GetScene(), *sound);
}

} // namespace Morvane
