/*
 * Ties a particle effect to an encounter's new-monster event for as long as the component is
 * enabled.
 */
#include "combat/NewMonsterParticleResponse.h"

#include "combat/MonsterEncounter.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace Morvane {

void NewMonsterParticleResponse::SetEncounter(MonsterEncounter* encounter) {
    _encounter = encounter;
}

void NewMonsterParticleResponse::SetParticle(Engine::ParticleSystem* particle) {
    _particle = particle;
}

void NewMonsterParticleResponse::OnCreated() {
    if (!_encounter) _encounter = Object().GetComponent<MonsterEncounter>();
}

void NewMonsterParticleResponse::OnEnabled() {
    MonsterEncounter* encounter = _encounter.Get();
    if (!encounter) return;
    // Remembers the encounter actually subscribed to, so OnDisabled removes the subscription from
    // that one even if SetEncounter has named another since. A newly set encounter is listened to
    // from the next enable.
    _listened = encounter;
    _subscription = encounter->OnNewMonster().Add(
        [this] {
            if (Engine::ParticleSystem* particle = _particle.Get()) particle->Play();
        },
        this);
}

void NewMonsterParticleResponse::OnDisabled() {
    if (MonsterEncounter* encounter = _listened.Get()) encounter->OnNewMonster().Remove(_subscription);
    _listened = nullptr;
    _subscription = {};
}

} // namespace Morvane
