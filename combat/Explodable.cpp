#include "combat/Explodable.h"

#include "combat/ExplosionEffectable.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <vector>

namespace Morvane {

void Explodable::SetParticle(Engine::ParticleSystem* particle) {
    _particle = particle;
}

void Explodable::SetVisuals(Engine::SceneObject* visuals) {
    _visuals = visuals;
}

Engine::SceneObject& Explodable::Transform() const {
    if (Engine::SceneObject* transform = _transform.Get()) return *transform;
    return Object();
}

void Explodable::Place(const glm::vec3& position) {
    Transform().SetPosition(position);
}

void Explodable::Explode() {
    if (Engine::SceneObject* visuals = _visuals.Get()) visuals->SetActive(false);
    if (Engine::ParticleSystem* particle = _particle.Get()) particle->Play();
    Explosion();
}

void Explodable::Explosion() {
    Engine::PhysicsWorld& physics = GetScene().Service<Engine::PhysicsWorld>();
    // Things moved earlier in this frame are met where they are now, not where the last step
    // left them.
    physics.SyncTransforms();
    // Explosions are rare and may set off one another, so each keeps its own lists.
    std::vector<Engine::Collider*> colliders;
    physics.OverlapSphere(Transform().Position(), _radius, colliders);

    // Gathered first: an effect may hide or move things, and a thing with several colliders in
    // the blast takes it once.
    std::vector<Engine::Ref<ExplosionEffectable>> effectables;
    for (Engine::Collider* collider : colliders) {
        ExplosionEffectable* effectable = collider->Object().GetComponent<ExplosionEffectable>();
        if (effectable && std::find(effectables.begin(), effectables.end(), effectable) == effectables.end())
            effectables.emplace_back(effectable);
    }
    for (const Engine::Ref<ExplosionEffectable>& ref : effectables)
        if (ExplosionEffectable* effectable = ref.Get()) effectable->Effect();
}

} // namespace Morvane
