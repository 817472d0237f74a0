#include "combat/Switchable.h"

#include "combat/Character.h"
#include "combat/DefaultAmmunition.h"
#include "combat/FightingState.h"
#include "combat/Health.h"
#include "flow/WaitTime.h"
#include "movement/Followable.h"
#include "movement/Mover.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace Morvane {

void Switchable::LookUp() {
    Engine::SceneObject& object = Object();
    _character = object.GetComponent<Character>();
    _health = object.GetComponent<Health>();
    if (!_waitTime) _waitTime = object.GetComponent<WaitTime>();
    _ammunition = object.GetComponent<DefaultAmmunition>();
    _fightable = object.GetComponent<FightingState>();
    _followable = object.GetComponent<Followable>();
    _mover = object.GetComponent<Mover>();
}

void Switchable::Initialize(Engine::PathSpline* path, float min, float max) {
    LookUp();
    if (Character* character = _character.Get()) character->Initialize(path, min, max);
}

void Switchable::Initialize(Switchable* old, MainPhase* move, LevelBuilderPhase* reset,
                            const glm::vec3& position, bool shouldMove) {
    LookUp();
    // Resets the state to idle and the hit points to their default.
    if (Character* character = _character.Get()) character->Initialize(move, reset);

    // The same copy set again (a pool hands back the copy just returned) is no swap: copying from
    // itself changes nothing, and returning "the old one" would send the new fighter to the pool.
    if (!old || old == this) {
        if (Health* health = _health.Get()) health->SetDefault();
        return;
    }

    if (Engine::ParticleSystem* particles = _particles.Get()) particles->Play();
    Mover* mover = _mover.Get();
    if (const Mover* oldMover = old->GetMover(); mover && oldMover) mover->Initialize(*oldMover, position);
    if (Health* health = _health.Get())
        if (const Health* oldHealth = old->GetHealth()) health->Initialize(*oldHealth);
    if (DefaultAmmunition* ammunition = _ammunition.Get())
        if (const DefaultAmmunition* oldAmmunition = old->GetAmmunition())
            ammunition->Initialize(*oldAmmunition);
    old->Return();

    if (!shouldMove) return;
    const auto rideOn = [character = _character] {
        if (Character* rider = character.Get()) rider->Move();
    };
    if (WaitTime* wait = _waitTime.Get())
        wait->Begin(_wait, rideOn);
    else
        rideOn();
}

void Switchable::SetParticles(Engine::ParticleSystem* particles) {
    _particles = particles;
}

void Switchable::SetWaitTime(WaitTime* waitTime) {
    _waitTime = waitTime;
}

} // namespace Morvane
