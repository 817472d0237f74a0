#pragma once
#include "flow/SingletonBase.h"
#include "platform/core/Handle.h"

namespace Morvane {

class CameraShake;
struct ShakePreset;

// Plays camera shakes for whoever asks (hit and death responses, fight starts, the boss duel);
// each caller brings its own preset.
class CameraShaker : public SingletonBase<CameraShaker> {
public:
    void SetShaker(CameraShake* shaker);
    void Shake(const ShakePreset& preset);

private:
    Engine::Ref<CameraShake> _shaker;
};

} // namespace Morvane
