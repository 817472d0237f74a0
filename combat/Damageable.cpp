/*
 * Announces hits without keeping any hit points: Damage plays an effect, then raises the event
 * with the amount readable through Current().
 */
#include "combat/Damageable.h"

#include "combat/Death.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace Morvane {

void Damageable::OnCreated() {
    if (!_death) _death = Object().GetComponent<Death>();
}

void Damageable::Damage(int amount, const glm::vec3& position) {
    PlayParticle(amount, position);
    // Listeners see the new amount beside the last one: for hits of 3 and then 1, the second event
    // shows Current() 1 and Previous() 3, and afterwards both are 1.
    _current = amount;
    _onDamaged.Raise(*this);
    _previous = amount;
}

void Damageable::PlayParticle(int amount, const glm::vec3& position) {
    Engine::ParticleSystem* effect = amount > 1 ? _large.Get() : _small.Get();
    if (!effect) return;
    effect->Object().SetPosition(position);
    effect->Play();
}

bool Damageable::CanDamage() const {
    if (_isCPI) return true;
    const Death* death = _death.Get();
    return !death || !death->Dead();
}

void Damageable::SetLarge(Engine::ParticleSystem* large) {
    _large = large;
}

void Damageable::SetSmall(Engine::ParticleSystem* small) {
    _small = small;
}

void Damageable::SetDeath(Death* death) {
    _death = death;
}

} // namespace Morvane
