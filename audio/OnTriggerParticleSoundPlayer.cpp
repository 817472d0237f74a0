#include "audio/OnTriggerParticleSoundPlayer.h"

#include "combat/PooledSound.h"
#include "platform/render/ParticleSystem.h"

namespace Morvane {

void OnTriggerParticleSoundPlayer::SetParticle(Engine::ParticleSystem* particle) {
    _particle = particle;
}

void OnTriggerParticleSoundPlayer::OnTriggerEnter(Engine::Collider&) {
    Trigger();
}

void OnTriggerParticleSoundPlayer::Trigger() {
    if (Engine::ParticleSystem* particle = _particle.Get()) particle->Play();
    if (_audios.empty()) return;
    std::size_t& index = GetScene().Service<Rotation>().index;
    // A list shorter than another player's may find the shared position past its end: it plays
    // its own first sound instead of reading beyond its list.
    if (index >= _audios.size()) index = 0;
    if (_audios[index]) PlayPooledSound(GetScene(), *_audios[index]);
    index = (index + 1) % _audios.size();
}

} // namespace Morvane
