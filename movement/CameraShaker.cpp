/*
 * Passes each preset on to the shaker that was set; without one the request is dropped.
 */
#include "movement/CameraShaker.h"

#include "movement/CameraShake.h"

namespace Morvane {

void CameraShaker::SetShaker(CameraShake* shaker) {
    _shaker = shaker;
}

void CameraShaker::Shake(const ShakePreset& preset) {
    if (CameraShake* shaker = _shaker.Get()) shaker->Play(preset);
}

} // namespace Morvane
