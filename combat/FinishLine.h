#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <vector>

namespace Engine {
class ParticleSystem;
}

namespace Morvane {

// A decoration at the end of the course that plays its effects while a fighter celebrates.
class FinishLine : public Engine::Component {
public:
    void SetParticles(std::vector<Engine::ParticleSystem*> particles);

    void Play();
    // Stops every effect and clears what it had emitted, children included.
    void Stop();

    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::vector<Engine::Ref<Engine::ParticleSystem>> _particles;
    Engine::Subscription _started;
    Engine::Subscription _ended;
};

} // namespace Morvane
