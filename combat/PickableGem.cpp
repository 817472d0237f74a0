/*
 * Gives the gem reward: the effect, the balance and the collector display are each skipped when
 * absent, while the level's count in the data store is updated on every pickup.
 */
#include "combat/PickableGem.h"

#include "combat/Character.h"
#include "combat/Effects.h"
#include "economy/CurrencyGems.h"
#include "economy/UI_Collector.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/service/DataStore.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Morvane {

Engine::SceneObject& PickableGem::Transform() const {
    if (Engine::SceneObject* transform = _transform.Get()) return *transform;
    return Object();
}

void PickableGem::Give(Character& character) {
    if (Effects* effects = EffectsOf(character)) effects->PlayGem();
    if (CurrencyGems* gems = CurrencyGems::Instance()) gems->IncreaseAndInvoke(_amount);
    if (UI_Collector* collector = UI_Collector::Instance())
        collector->CollectGems(Transform().Position(), _amount);
    Engine::ObservableValue<int>& collected =
        Engine::DataStore::Of(GetScene()).Value<int>(COLLECTED_GEMS_IN_LEVEL);
    // Summed wide and clamped, as the balance is, so a huge count cannot wrap.
    const std::int64_t sum = std::int64_t{collected.Get()} + _amount;
    // With 2147483646 collected and 3 more, the wide sum 2147483649 is stored as 2147483647; a sum
    // below zero is stored as 0.
    collected.Set(static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max())));
}

} // namespace Morvane
