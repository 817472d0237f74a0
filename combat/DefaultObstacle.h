#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Engine {
class Collider;
class ParticleSystem;
class SceneObject;
} // namespace Engine

namespace Morvane {

// Something on the course the rider crashes into: the first rider whose own collider enters the
// trigger volume is hurt and slowed, then the obstacle bursts (its explosion plays, its visuals
// hide). Later riders pass through it unharmed.
class DefaultObstacle : public Engine::Component {
public:
    // --- editor data
    void SetVisuals(Engine::SceneObject* visuals);
    void SetExplosion(Engine::ParticleSystem* explosion);
    void SetDamage(int damage) { _damage = damage; }
    // The speed the rider drops to, as a share of full speed (see Mover::Slow).
    void SetSlowPercentage(float slowPercentage) { _slowPercentage = slowPercentage; }
    int Damage() const { return _damage; }
    float SlowPercentage() const { return _slowPercentage; }

    bool Collided() const { return _collided; }

    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::Ref<Engine::SceneObject> _visuals;
    Engine::Ref<Engine::ParticleSystem> _explosion;
    int _damage = 10;
    float _slowPercentage = 0.5f;
    bool _collided = false;
};

} // namespace Morvane
