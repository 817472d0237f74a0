/*
 * Clears the effect when enabled, plays it at the point given to Begin, and returns the object to
 * its pool after a wait.
 */
#include "audio/ParticlePlayer.h"

#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace Morvane {

void ParticlePlayer::SetParticles(Engine::ParticleSystem* particles) {
    _particles = particles;
}

void ParticlePlayer::OnCreated() {
    if (!_particles) _particles = Object().GetComponentInChildren<Engine::ParticleSystem>(true);
}

void ParticlePlayer::OnEnabled() {
    if (Engine::ParticleSystem* particles = _particles.Get()) {
        particles->Stop(withChildren, Engine::ParticleStopBehaviour::StopEmittingAndClear);
        particles->Clear(withChildren);
    }
}

void ParticlePlayer::Begin(const glm::vec3& position) {
    Object().SetPosition(position);
    if (Engine::ParticleSystem* particles = _particles.Get()) particles->Play(withChildren);
    // A second Begin before the return restarts the wait.
    if (_wait) StopRoutine(_wait);
    // With the default wait of 2 seconds, a Begin at 0 and another at 1.5 lead to one return at
    // 3.5.
    _wait = StartRoutine(ReturnLater());
}

Engine::Routine ParticlePlayer::ReturnLater() {
    co_await Engine::Wait(waitBeforeReturn);
    // Forgotten before the return, so the next use does not try to stop a routine that has already
    // finished.
    _wait = {};
    Return();
}

} // namespace Morvane
