/*
 * Takes a pooled copy and starts it through IPlayable; a copy without that interface goes straight
 * back, and an empty take is ignored.
 */
#include "combat/PooledSound.h"

#include "flow/IPlayable.h"
#include "flow/ObjectPools.h"
#include "flow/Poolable.h"

namespace Morvane {

void PlayPooledSound(Engine::Scene& scene, const Engine::Template& sound) {
    Poolable* copy = ObjectPools::Of(scene).Take<Poolable>(sound);
    if (!copy) return;
    if (auto* playable = dynamic_cast<IPlayable*>(copy))
        playable->Play();
    else
        copy->Return();
}

} // namespace Morvane
