/*
 * Declares the listener that ties an ammunition's shot event to a list of particle systems,
 * subscribed only between OnEnabled and OnDisabled.
 */
#pragma once
#include "combat/Ammunition.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <vector>

namespace Engine {
class ParticleSystem;
}

namespace Morvane {

// Muzzle effects: every shot of the ammunition plays each of the effects.
class AmmunitionUsedParticleResponse : public Engine::Component {
public:
    // Takes effect at the next OnEnabled; a subscription already made stays with the ammunition in
    // _listened.
    void SetAmmunition(Ammunition* ammunition) { _ammunition = ammunition; }
    void SetParticles(const std::vector<Engine::ParticleSystem*>& particles);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Play();

    Engine::Ref<Ammunition> _ammunition;
    std::vector<Engine::Ref<Engine::ParticleSystem>> _particles;
    Engine::Ref<Ammunition> _listened;
    Engine::Subscription _subscription;
};

} // namespace Morvane
