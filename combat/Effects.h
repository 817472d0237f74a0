#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Engine {
class ParticleSystem;
}

namespace Morvane {

// The rider's pickup effects, one per kind of reward; the pickables play them on the rider that
// took them. A missing effect plays nothing.
class Effects : public Engine::Component {
public:
    // --- editor data
    void SetGem(Engine::ParticleSystem* gem);
    void SetAmmo(Engine::ParticleSystem* ammo);
    void SetKey(Engine::ParticleSystem* key);
    void SetHealth(Engine::ParticleSystem* health);

    void PlayGem();
    void PlayAmmo();
    void PlayKey();
    void PlayHealth();

private:
    static void Play(const Engine::Ref<Engine::ParticleSystem>& particle);

    Engine::Ref<Engine::ParticleSystem> _gem;
    Engine::Ref<Engine::ParticleSystem> _ammo;
    Engine::Ref<Engine::ParticleSystem> _key;
    Engine::Ref<Engine::ParticleSystem> _health;
};

} // namespace Morvane
