#include "combat/PickableBullet.h"

#include "combat/Bullet.h"
#include "combat/Character.h"
#include "combat/DefaultAmmunition.h"
#include "combat/Effects.h"

namespace Morvane {

void PickableBullet::Give(Character& character) {
    if (Effects* effects = EffectsOf(character)) effects->PlayAmmo();
    if (DefaultAmmunition* ammunition = character.GetAmmunition()) ammunition->Add<SuperBullet>(_amount);
}

} // namespace Morvane
