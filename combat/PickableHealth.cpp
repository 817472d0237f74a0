/*
 * Plays the health effect and raises the rider's health, each only if the rider has that
 * component.
 */
#include "combat/PickableHealth.h"

#include "combat/Character.h"
#include "combat/Effects.h"
#include "combat/Health.h"

namespace Morvane {

void PickableHealth::Give(Character& character) {
    if (Effects* effects = EffectsOf(character)) effects->PlayHealth();
    if (Health* health = character.GetHealth()) health->Increase(_amount);
}

} // namespace Morvane
