/*
 * Leads from the end of the ride into the boss duel. Starting the state announces it, then either
 * lets the camera circle the rider and switches the phase from the circle's callback, or switches
 * at once. The _active flag, set on start and cleared by End, decides whether a late callback may
 * still switch.
 */
#include "combat/LevelBossState.h"

#include "combat/LevelBossPhase.h"
#include "flow/LevelSequence.h"
#include "movement/DefaultCamera.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"

namespace Morvane {

// A function-local static, made on first use and shared by every instance, so listeners need no
// particular state object.
Engine::Event<>& LevelBossState::OnStartedGlobal() {
    static Engine::Event<> event;
    return event;
}

Engine::Event<>& LevelBossState::OnEndGlobal() {
    static Engine::Event<> event;
    return event;
}

void LevelBossState::SetAnimator(Engine::Animator* animator) {
    _animator = animator;
}

void LevelBossState::SetCamera(DefaultCamera* camera) {
    _defaultCamera = camera;
}

void LevelBossState::OnCreated() {
    if (!_defaultCamera) _defaultCamera = DefaultCamera::Instance();
    if (!_defaultCamera) _defaultCamera = GetScene().FindObjectOfType<DefaultCamera>(true);
}

void LevelBossState::OnStateStart() {
    ++_starts;
    _active = true;
    OnStartedGlobal().Raise();
    if (!_defaultCamera) _defaultCamera = DefaultCamera::Instance();
    DefaultCamera* camera = _defaultCamera.Get();
    // With RotateCamera set but no camera found, no callback would ever come, so control falls
    // through to the switch at the bottom.
    if (RotateCamera) {
        _onSpin.Raise();
        if (camera) {
            // The circle may end after the rider has left this state (a level built again
            // meanwhile): only a rider still waiting for the boss goes to it.
            camera->RotateAround([self = Engine::Ref<LevelBossState>(this)] {
                if (LevelBossState* state = self.Get(); state && state->_active)
                    state->TransitionLevelBossPhase();
            });
            return;
        }
    } else if (camera) {
        camera->SetState(CameraState::EndBoss);
    }
    TransitionLevelBossPhase();
}

void LevelBossState::TransitionLevelBossPhase() {
    if (LevelSequence* sequence = LevelSequence::Instance()) sequence->SetState<LevelBossPhase>();
}

void LevelBossState::End() {
    _active = false;
    OnEndGlobal().Raise();
}

} // namespace Morvane
