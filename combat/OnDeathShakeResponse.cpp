/*
 * Passes the preset to the shared camera shaker on death; without either, nothing shakes.
 */
#include "combat/OnDeathShakeResponse.h"

#include "movement/CameraShake.h"
#include "movement/CameraShaker.h"

namespace Morvane {

void OnDeathShakeResponse::OnDeath() {
    if (!_preset) return;
    if (CameraShaker* shaker = CameraShaker::Instance()) shaker->Shake(*_preset);
}

} // namespace Morvane
