#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>

namespace Engine {
class ParticleSystem;
}

namespace Morvane {

class Death;

// Where a fighter is hit: by bullets, obstacles and boss-fight blows. It shows the hit effect and
// announces the hit; Health takes the hit points off and the damage responses present it.
class Damageable : public Engine::Component {
public:
    // --- editor data
    // The effects of big (amount above 1) and small hits; either may be missing.
    void SetLarge(Engine::ParticleSystem* large);
    void SetSmall(Engine::ParticleSystem* small);
    // Can be hit even when dead (presentation mode).
    void SetIsCPI(bool isCPI) { _isCPI = isCPI; }
    // Normally the Death on the same object, found when created.
    void SetDeath(Death* death);

    // --- reads
    // The amount of the hit being announced, and of the last one.
    int Current() const { return _current; }
    int Previous() const { return _previous; }
    Death* GetDeath() const { return _death.Get(); }

    // Can be hit by bullets now.
    bool Fighting = false;

    // --- operations
    // Shows the hit's effect at `position` and announces the hit. A hit of 0 still plays the
    // small effect and every damage response.
    void Damage(int amount, const glm::vec3& position);
    void PlayParticle(int amount, const glm::vec3& position);
    // In presentation mode, or while not dead.
    bool CanDamage() const;

    Engine::Event<Damageable&>& OnDamaged() { return _onDamaged; }

    void OnCreated() override;

private:
    Engine::Ref<Engine::ParticleSystem> _large;
    Engine::Ref<Engine::ParticleSystem> _small;
    bool _isCPI = false;
    Engine::Ref<Death> _death;
    int _current = 0;
    int _previous = 0;
    Engine::Event<Damageable&> _onDamaged;
};

} // namespace Morvane
