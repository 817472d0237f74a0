#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>

namespace Engine {
class ParticleSystem;
class SceneObject;
} // namespace Engine

namespace Morvane {

// The blast of an explosive: it hides the explosive's visuals, plays the explosion and applies
// its effect to everything within its radius that can take one (an ExplosionEffectable on the
// object of a collider the blast touches).
class Explodable : public Engine::Component {
public:
    // --- editor data
    // The centre of the blast; its own object when not set.
    void SetTransform(Engine::SceneObject* transform) { _transform = transform; }
    void SetParticle(Engine::ParticleSystem* particle);
    void SetVisuals(Engine::SceneObject* visuals);
    void SetRadius(float radius) { _radius = radius; }
    float Radius() const { return _radius; }
    Engine::SceneObject& Transform() const;

    // Moves the explosive to a world position.
    void Place(const glm::vec3& position);
    // Hides the visuals, plays the explosion, then Explosion.
    void Explode();
    // Every thing within the radius that can take the blast gets it, each once.
    void Explosion();

private:
    Engine::Ref<Engine::SceneObject> _transform;
    Engine::Ref<Engine::ParticleSystem> _particle;
    Engine::Ref<Engine::SceneObject> _visuals;
    float _radius = 2.0f;
};

} // namespace Morvane
