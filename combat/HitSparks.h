#pragma once
#include "platform/core/Handle.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"

namespace Morvane {

class Damageable;

// The sparks a hit throws off where it lands: one pair of effects shared by every fighter of the
// scene (a short spray for a light hit, a larger one for a heavy hit), handed to each Damageable,
// which places and plays them at the hit. The effects draw from their own fixed seeds, so hits
// leave the level's random course as it is; made on first use, and again if the scene lost them.
class HitSparks : public Engine::SceneService {
public:
    explicit HitSparks(Engine::Scene& scene) : _scene(scene) {}
    static HitSparks& Of(Engine::Scene& scene) { return scene.Service<HitSparks>(); }

    void Attach(Damageable& damageable);
    Engine::ParticleSystem& Small();
    Engine::ParticleSystem& Large();

    static Engine::ParticleSystemDesc SmallDesc();
    static Engine::ParticleSystemDesc LargeDesc();

private:
    Engine::ParticleSystem& Make(Engine::Ref<Engine::ParticleSystem>& kept, const char* name,
                                 const Engine::ParticleSystemDesc& desc);

    Engine::Scene& _scene;
    Engine::Ref<Engine::ParticleSystem> _small, _large;
};

} // namespace Morvane
