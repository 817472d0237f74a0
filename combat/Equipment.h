#pragma once
#include "combat/Damageable.h"
#include "combat/Weapon.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <optional>

namespace Engine {
class SceneObject;
class Template;
} // namespace Engine

namespace Morvane {

class Ammunition;
class Bullet;

// A fighter's gun: its barrel point, its weapon and its ammunition. The fighter keeps its own copy
// of the designer's weapon, so that each fighter fires at its own target; the firing routine runs
// on this component and stops with it.
class Equipment : public Engine::Component {
public:
    // --- editor data
    // The point bullets leave from; its own object when not set.
    void SetBarrel(Engine::SceneObject* barrel);
    // A copy of the designer's weapon becomes this fighter's (a running routine is stopped first).
    void SetWeapon(const Weapon& weapon);
    void ClearWeapon();
    // The ammunition shots are taken from; the Ammunition on the same object when not set.
    void SetAmmunition(Ammunition* ammunition);

    Engine::SceneObject* Barrel() const;
    // None when no weapon is set.
    Weapon* GetWeapon() { return _weapon ? &*_weapon : nullptr; }
    const Weapon* GetWeapon() const { return _weapon ? &*_weapon : nullptr; }
    Ammunition* GetAmmunition() const { return _ammunition.Get(); }
    // The owner's own Damageable, which its bullets never hurt.
    Damageable* GetDamageable() const { return _damageable.Get(); }
    // True while the firing routine runs.
    bool Firing() const { return _weapon && static_cast<bool>(_weapon->Routine); }

    // Starts the weapon's firing routine at `target` (a running one is stopped first). Without a
    // weapon nothing happens.
    void Begin(Engine::SceneObject* target);
    // Aims the weapon at `target` without firing (tap battles fire on demand).
    void Initialize(Engine::SceneObject* target);
    void Stop();
    void Fire();
    void FireSpecific(const Engine::Template& bullet);
    // The next bullet from the ammunition; none without ammunition.
    Bullet* GetBullet();

    void OnCreated() override;

private:
    Engine::Ref<Engine::SceneObject> _barrel;
    std::optional<Weapon> _weapon;
    Engine::Ref<Ammunition> _ammunition;
    Engine::Ref<Damageable> _damageable;
};

} // namespace Morvane
