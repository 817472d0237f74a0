/*
 * Plays one of four pickup effects on request. Each Play method hands its own handle to the shared
 * static Play, which resolves it at the moment of the call.
 */
#include "combat/Effects.h"

#include "platform/render/ParticleSystem.h"

namespace Morvane {

void Effects::SetGem(Engine::ParticleSystem* gem) {
    _gem = gem;
}
void Effects::SetAmmo(Engine::ParticleSystem* ammo) {
    _ammo = ammo;
}
void Effects::SetKey(Engine::ParticleSystem* key) {
    _key = key;
}
void Effects::SetHealth(Engine::ParticleSystem* health) {
    _health = health;
}

void Effects::PlayGem() {
    Play(_gem);
}
void Effects::PlayAmmo() {
    Play(_ammo);
}
void Effects::PlayKey() {
    Play(_key);
}
void Effects::PlayHealth() {
    Play(_health);
}

void Effects::Play(const Engine::Ref<Engine::ParticleSystem>& particle) {
    // Looked up on every call, so an effect that was never set is skipped.
    if (Engine::ParticleSystem* system = particle.Get()) system->Play();
}

} // namespace Morvane
