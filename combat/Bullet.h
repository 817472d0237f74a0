#pragma once
#include "flow/Poolable.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>

namespace Morvane {

class Damageable;
class WaitTime;

// A pooled projectile. Launched from a fire group, it flies straight at its own speed, hurts the
// first fighting Damageable it touches other than its shooter's own, and goes back to its pool on
// that hit or when its lifetime is over. Needs a trigger collider on its object.
class Bullet : public Poolable {
public:
    // --- designer data
    void SetSpeed(float unitsPerSecond) { _speed = unitsPerSecond; }
    void SetDamage(int damage) { _damage = damage; }
    void SetLifetime(float seconds) { _waitTime = seconds; }
    // The delay that returns the bullet; found on the bullet's object when not set.
    void SetWait(WaitTime* wait);

    float Speed() const { return _speed; }
    int DamageAmount() const { return _damage; }
    float Lifetime() const { return _waitTime; }
    const glm::vec3& Direction() const { return _direction; }
    Damageable* Disclude() const { return _disclude.Get(); }

    // Already hit something since its launch.
    bool Damaged = false;

    // Raised on a hit, before the damage is dealt, with the bullet's position (hit effects listen).
    Engine::Event<Bullet&, const glm::vec3&>& OnHit() { return _onHit; }

    // Places the bullet at `position`, flying along `direction` (normalised here), ignoring
    // `disclude`; it returns to its pool after its lifetime.
    void Launch(const glm::vec3& position, const glm::vec3& direction, Damageable* disclude);

    void OnCreated() override;
    void OnDisabled() override;
    void OnUpdate() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::Ref<WaitTime> _wait;
    float _waitTime = 2.0f;
    float _speed = 5.0f;
    int _damage = 10;
    glm::vec3 _direction{0.0f, 0.0f, 1.0f};
    Engine::Ref<Damageable> _disclude;
    Engine::Event<Bullet&, const glm::vec3&> _onHit;
};

// The kinds of bullet carry no behaviour of their own; their type is what matters: the default
// ammunition counts by it, the special pickup adds SuperBullets and the shot sound is chosen by it.
class DefaultBullet : public Bullet {};
class SuperBullet : public Bullet {};
class BossBullet : public Bullet {};

} // namespace Morvane
