/*
 * Ties each responder to the two events of one unlocked state: enabling subscribes, disabling
 * unsubscribes, and the base class routes the events to the virtual Unlocked and Reset. _unlocked
 * is the wanted source, while _subscribed is the one holding the current handlers, so a change of
 * source leaves none behind on the old one. A missing object, effect or sound makes its response
 * do nothing.
 */
#include "meta/OnUnlockedResponses.h"

#include "combat/PooledSound.h"
#include "meta/UI_UnlockableUnlocked.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace Morvane {

void OnUnlockedResponse::SetUnlocked(UI_UnlockableUnlocked* unlocked) {
    // Read before Unsubscribe clears _subscribed; otherwise the swap would forget that handlers
    // were in place.
    const bool listening = static_cast<bool>(_subscribed);
    Unsubscribe();
    _unlocked = unlocked;
    if (listening || (IsCreated() && IsActiveAndEnabled())) Subscribe();
}

void OnUnlockedResponse::OnCreated() {
    // A source set before creation wins over the lookup.
    if (!_unlocked) _unlocked = Object().GetComponentInParent<UI_UnlockableUnlocked>();
}

void OnUnlockedResponse::OnEnabled() {
    Subscribe();
}

void OnUnlockedResponse::OnDisabled() {
    Unsubscribe();
}

void OnUnlockedResponse::Subscribe() {
    // Dropping the old handlers first keeps a repeated call from making one unlock fire twice.
    Unsubscribe();
    UI_UnlockableUnlocked* unlocked = _unlocked.Get();
    if (!unlocked) return;
    _subscribed = unlocked;
    _onUnlocked = unlocked->OnUnlocked().Add([this] { Unlocked(); }, this);
    _onReset = unlocked->OnReset().Add([this] { Reset(); }, this);
}

void OnUnlockedResponse::Unsubscribe() {
    if (UI_UnlockableUnlocked* unlocked = _subscribed.Get()) {
        unlocked->OnUnlocked().Remove(_onUnlocked);
        unlocked->OnReset().Remove(_onReset);
    }
    _subscribed = nullptr;
    _onUnlocked = {};
    _onReset = {};
}

void OnUnlockedGameObjectResponse::SetObject(Engine::SceneObject* object) {
    _object = object;
}

void OnUnlockedGameObjectResponse::Show() {
    if (Engine::SceneObject* object = _object.Get()) object->SetActive(true);
}

void OnUnlockedGameObjectResponse::Hide() {
    if (Engine::SceneObject* object = _object.Get()) object->SetActive(false);
}

void OnUnlockedParticleResponse::SetConfetti(Engine::ParticleSystem* confetti) {
    _confetti = confetti;
}

void OnUnlockedParticleResponse::Play() {
    if (Engine::ParticleSystem* confetti = _confetti.Get()) confetti->Play();
}

void OnUnlockedParticleResponse::OnDisabled() {
    // The base call must stay in this override, or the handlers would remain on the source after
    // disabling.
    OnUnlockedResponse::OnDisabled();
    if (Engine::ParticleSystem* confetti = _confetti.Get())
        confetti->Stop(true, Engine::ParticleStopBehaviour::StopEmittingAndClear);
}

void OnUnlockedSoundResponse::Play() {
    if (_sound) PlayPooledSound(GetScene(), *_sound);
}

} // namespace Morvane
