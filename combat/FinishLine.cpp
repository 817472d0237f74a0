/*
 * Ties a set of particle effects to the global start and end events of VictoryState. It listens
 * only while enabled, and keeps both subscriptions so that OnDisabled can remove exactly those.
 */
#include "combat/FinishLine.h"

#include "combat/VictoryState.h"
#include "platform/render/ParticleSystem.h"

namespace Morvane {

void FinishLine::SetParticles(std::vector<Engine::ParticleSystem*> particles) {
    // A new list replaces the old one; effects dropped this way are not stopped and no longer
    // answer to Stop.
    _particles.clear();
    for (Engine::ParticleSystem* particle : particles)
        _particles.emplace_back(particle);
}

void FinishLine::OnEnabled() {
    _started = VictoryState::OnStartedGlobal().Add([this] { Play(); }, this);
    _ended = VictoryState::OnEndGlobal().Add([this] { Stop(); }, this);
}

// Effects already playing are left running, and an end raised while disabled does not stop them.
void FinishLine::OnDisabled() {
    VictoryState::OnStartedGlobal().Remove(_started);
    VictoryState::OnEndGlobal().Remove(_ended);
}

void FinishLine::Play() {
    for (const Engine::Ref<Engine::ParticleSystem>& particle : _particles)
        if (Engine::ParticleSystem* p = particle.Get()) p->Play(true);
}

void FinishLine::Stop() {
    for (const Engine::Ref<Engine::ParticleSystem>& particle : _particles)
        if (Engine::ParticleSystem* p = particle.Get())
            p->Stop(true, Engine::ParticleStopBehaviour::StopEmittingAndClear);
}

} // namespace Morvane
