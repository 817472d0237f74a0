/*
 * Plays a set of particle systems for each shot of an ammunition. Enabling hooks Play to the
 * ammunition's event, and disabling unhooks it.
 */
#include "combat/AmmunitionUsedParticleResponse.h"

#include "combat/Ammunition.h"
#include "platform/render/ParticleSystem.h"

namespace Morvane {

void AmmunitionUsedParticleResponse::SetParticles(const std::vector<Engine::ParticleSystem*>& particles) {
    _particles.clear();
    for (Engine::ParticleSystem* particle : particles)
        _particles.emplace_back(particle);
}

void AmmunitionUsedParticleResponse::OnEnabled() {
    Ammunition* ammunition = _ammunition.Get();
    if (!ammunition) return;
    // Kept apart from _ammunition, which SetAmmunition may change while this is enabled:
    // OnDisabled has to remove the handler from the ammunition it was added to.
    _listened = ammunition;
    _subscription = ammunition->OnAmmunitionUsed().Add([this](Bullet&) { Play(); }, this);
}

void AmmunitionUsedParticleResponse::OnDisabled() {
    if (Ammunition* ammunition = _listened.Get()) ammunition->OnAmmunitionUsed().Remove(_subscription);
    _listened = nullptr;
    _subscription = {};
}

void AmmunitionUsedParticleResponse::Play() {
    for (const Engine::Ref<Engine::ParticleSystem>& particle : _particles)
        if (Engine::ParticleSystem* system = particle.Get()) system->Play();
}

} // namespace Morvane
