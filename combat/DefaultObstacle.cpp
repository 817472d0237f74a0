/*
 * Turns the first contact with a rider into damage, a slowdown and a burst, and ignores later
 * contacts.
 */
#include "combat/DefaultObstacle.h"

#include "combat/Character.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"

namespace Morvane {

void DefaultObstacle::SetVisuals(Engine::SceneObject* visuals) {
    _visuals = visuals;
}

void DefaultObstacle::SetExplosion(Engine::ParticleSystem* explosion) {
    _explosion = explosion;
}

void DefaultObstacle::OnTriggerEnter(Engine::Collider& other) {
    // Hiding the visuals does not end the contacts by itself; this flag does.
    if (_collided) return;
    Character* character = other.Object().GetComponent<Character>();
    // Anything that is not a rider leaves the obstacle unspent.
    if (!character) return;
    character->Collide(_damage, _slowPercentage);
    _collided = true;
    if (Engine::ParticleSystem* explosion = _explosion.Get()) explosion->Play();
    if (Engine::SceneObject* visuals = _visuals.Get()) visuals->SetActive(false);
}

} // namespace Morvane
