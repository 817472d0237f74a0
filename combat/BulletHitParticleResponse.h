#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>

namespace Engine {
class ParticleSystem;
class Template;
} // namespace Engine

namespace Morvane {

class Bullet;

// The hit effects of a bullet: on each hit, a pooled hit effect is placed at the bullet and
// played, and a fixed effect (shown in presentation mode) plays too; either may be unset.
class BulletHitParticleResponse : public Engine::Component {
public:
    // The bullet listened to; found on the same object when not set.
    void SetBullet(Bullet* bullet);
    // A pooled one-shot effect template; its copies are played when they implement IPlayable.
    void SetParticles(const Engine::Template* particles) { _particles = particles; }
    void SetCpiParticle(Engine::ParticleSystem* particle);

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Play(const glm::vec3& position);

    Engine::Ref<Bullet> _bullet;
    const Engine::Template* _particles = nullptr; // an asset: lives for the whole run
    Engine::Ref<Engine::ParticleSystem> _cpiParticle;
    Engine::Ref<Bullet> _listened;
    Engine::Subscription _subscription;
};

} // namespace Morvane
