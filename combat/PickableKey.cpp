/*
 * Plays the collecting character's key effect and adds the amount to the key balance; either half
 * is skipped when its receiver is missing.
 */
#include "combat/PickableKey.h"

#include "combat/Character.h"
#include "combat/Effects.h"
#include "economy/CurrencyKeys.h"

namespace Morvane {

void PickableKey::Give(Character& character) {
    if (Effects* effects = EffectsOf(character)) effects->PlayKey();
    if (CurrencyKeys* keys = CurrencyKeys::Instance()) keys->IncreaseAndInvoke(_amount);
}

} // namespace Morvane
