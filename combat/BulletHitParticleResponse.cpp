/*
 * Shows effects where a bullet hits: OnEnabled subscribes Play to the bullet's hit event, and Play
 * takes a pooled copy and also starts the fixed effect.
 */
#include "combat/BulletHitParticleResponse.h"

#include "combat/Bullet.h"
#include "flow/IPlayable.h"
#include "flow/ObjectPools.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace Morvane {

void BulletHitParticleResponse::SetBullet(Bullet* bullet) {
    _bullet = bullet;
}

void BulletHitParticleResponse::SetCpiParticle(Engine::ParticleSystem* particle) {
    _cpiParticle = particle;
}

void BulletHitParticleResponse::OnCreated() {
    if (!_bullet) _bullet = Object().GetComponent<Bullet>();
}

void BulletHitParticleResponse::OnEnabled() {
    Bullet* bullet = _bullet.Get();
    if (!bullet) return;
    // Remembers the bullet subscribed to, so OnDisabled unhooks that one even if SetBullet has
    // since named another.
    _listened = bullet;
    _subscription = bullet->OnHit().Add([this](Bullet&, const glm::vec3& position) { Play(position); }, this);
}

void BulletHitParticleResponse::OnDisabled() {
    if (Bullet* bullet = _listened.Get()) bullet->OnHit().Remove(_subscription);
    _listened = nullptr;
    _subscription = {};
}

void BulletHitParticleResponse::Play(const glm::vec3& position) {
    if (_particles) {
        if (Poolable* copy = ObjectPools::Of(GetScene()).Take<Poolable>(*_particles)) {
            // Placed before playing, so the effect starts at the hit and not where the copy was
            // last used.
            copy->Object().SetPosition(position);
            if (auto* playable = dynamic_cast<IPlayable*>(copy))
                playable->Play();
            else
                copy->Return(); // not an effect: never leave it out
        }
    }
    // Played where it stands; unlike the pooled copy it is not moved to the hit.
    if (Engine::ParticleSystem* particle = _cpiParticle.Get()) particle->Play();
}

} // namespace Morvane
