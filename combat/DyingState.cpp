/*
 * Plays a rider's death and then moves the level sequence to the defeat phase. Entering the state
 * sets the pose, starts a timer that ends in Defeat and plays the particles; End cancels the timer
 * and the particles.
 */
#include "combat/DyingState.h"

#include "combat/CharacterAnimator.h"
#include "combat/DefeatPhase.h"
#include "flow/LevelSequence.h"
#include "flow/WaitTime.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace Morvane {

void DyingState::OnCreated() {
    if (!_animator) _animator = Object().GetComponent<Engine::Animator>();
    if (!_waitTime) _waitTime = Object().GetComponent<WaitTime>();
    if (!_sequence) _sequence = GetScene().FindObjectOfType<LevelSequence>(true);
}

void DyingState::OnStateStart() {
    if (Engine::Animator* animator = _animator.Get()) animator->SetInteger(CharacterAnimator::TRIGGER, POSE);
    // Without a timer the defeat phase is requested at once, before the particles below are
    // played.
    if (WaitTime* wait = _waitTime.Get())
        wait->Begin(DEFEAT_DELAY, [self = Engine::Ref<DyingState>(this)] {
            if (DyingState* state = self.Get()) state->Defeat();
        });
    else
        Defeat();
    if (Engine::ParticleSystem* dying = _dying.Get()) dying->Play();
}

void DyingState::End() {
    // A rider that leaves the dying state before the delay (a level reset, a swap) must not be
    // sent to the defeat phase afterwards.
    if (WaitTime* wait = _waitTime.Get()) wait->Stop();
    // Clears the particles already in the air as well, so none linger after the state.
    if (Engine::ParticleSystem* dying = _dying.Get())
        dying->Stop(true, Engine::ParticleStopBehaviour::StopEmittingAndClear);
}

void DyingState::Defeat() {
    // The sequence set or found at creation comes first; the global instance serves only when that
    // one is missing.
    LevelSequence* sequence = _sequence ? _sequence.Get() : LevelSequence::Instance();
    if (sequence) sequence->SetState<DefeatPhase>();
}

void DyingState::SetAnimator(Engine::Animator* animator) {
    _animator = animator;
}

void DyingState::SetWaitTime(WaitTime* waitTime) {
    _waitTime = waitTime;
}

void DyingState::SetDying(Engine::ParticleSystem* dying) {
    _dying = dying;
}

void DyingState::SetSequence(LevelSequence* sequence) {
    _sequence = sequence;
}

} // namespace Morvane
