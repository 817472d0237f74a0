/*
 * Gives the bullet reward in three independent steps, effect, ammunition and collector display, so
 * a missing receiver skips only its own step and the others still run.
 */
#include "combat/PickableBullet.h"

#include "combat/Bullet.h"
#include "combat/Character.h"
#include "combat/DefaultAmmunition.h"
#include "combat/Effects.h"
#include "economy/UI_Collector.h"

namespace Morvane {

void PickableBullet::Give(Character& character) {
    if (Effects* effects = EffectsOf(character)) effects->PlayAmmo();
    if (DefaultAmmunition* ammunition = character.GetAmmunition()) ammunition->Add<SuperBullet>(_amount);
    if (UI_Collector* collector = UI_Collector::Instance()) collector->CollectBullet(Object().Position());
}

} // namespace Morvane
