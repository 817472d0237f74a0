#pragma once
#include "flow/Poolable.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>

namespace Engine {
class ParticleSystem;
}

namespace Morvane {

// A pooled one-shot effect (bullet hits, landing dust): Begin moves it to a point and plays it,
// and after a while it goes back to its pool. A player taken from the pool is stopped and cleared
// first, so it never shows the particles of its previous use.
class ParticlePlayer : public Poolable {
public:
    // --- editor data: the effect, found on the object when created unless set
    void SetParticles(Engine::ParticleSystem* particles);
    float waitBeforeReturn = 2.0f;
    bool withChildren = true;

    void Begin(const glm::vec3& position);

    void OnCreated() override;
    void OnEnabled() override;

private:
    Engine::Routine ReturnLater();

    Engine::Ref<Engine::ParticleSystem> _particles;
    Engine::RoutineId _wait;
};

} // namespace Morvane
