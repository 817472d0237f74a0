#pragma once
#include "flow/State.h"
#include "platform/core/Handle.h"

namespace Engine {
class Animator;
class ParticleSystem;
} // namespace Engine

namespace Morvane {

class LevelSequence;
class WaitTime;

// The rider's state after its death: the dying pose and effect, and a quarter of a second later
// the defeat phase.
class DyingState : public State {
public:
    static constexpr int POSE = 203;
    static constexpr float DEFEAT_DELAY = 0.25f;

    // --- editor data; the animator and the delay default to those on the same object, the
    // sequence to the scene's.
    void SetAnimator(Engine::Animator* animator);
    void SetWaitTime(WaitTime* waitTime);
    void SetDying(Engine::ParticleSystem* dying);
    void SetSequence(LevelSequence* sequence);

    void OnStateStart() override;
    void Tick() override {}
    void End() override;

    void OnCreated() override;

private:
    void Defeat();

    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<WaitTime> _waitTime;
    Engine::Ref<Engine::ParticleSystem> _dying;
    Engine::Ref<LevelSequence> _sequence;
};

} // namespace Morvane
