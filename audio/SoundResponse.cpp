#include "audio/SoundResponse.h"

#include "combat/PooledSound.h"

namespace Morvane {

void SoundResponse::Play() {
    if (_audio) PlayPooledSound(GetScene(), *_audio);
}

void SoundResponse::OnEnabled() {
    if (Engine::Event<>* event = Source()) _subscription = event->Add([this] { Play(); }, this);
}

void SoundResponse::OnDisabled() {
    // Asked again: a source destroyed meanwhile took its event, and the subscription, with it.
    if (Engine::Event<>* event = Source()) event->Remove(_subscription);
    _subscription = {};
}

} // namespace Morvane
