#pragma once
#include "flow/State.h"
#include "platform/core/Handle.h"

namespace Engine {
class Animator;
}

namespace Morvane {

// The rider standing still: the fighting/riding idle pose, nothing else.
class IdleState : public State {
public:
    static constexpr int POSE = 200;

    // --- editor data: the controller, the one on the same object when not set.
    void SetAnimator(Engine::Animator* animator);

    void OnStateStart() override;
    void Tick() override {}
    void End() override {}

    void OnCreated() override;

private:
    Engine::Ref<Engine::Animator> _animator;
};

} // namespace Morvane
