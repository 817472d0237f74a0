#pragma once
#include "flow/State.h"
#include "platform/core/Handle.h"

namespace Engine {
class Animator;
}

namespace Morvane {

class Mover;

// The rider riding along the path: the camera films the ride, the walker runs at full speed and
// every tick moves the rider forward, then lets the player steer it sideways.
class MovementState : public State {
public:
    // --- editor data; both default to those on the same object.
    void SetMover(Mover* mover);
    void SetAnimator(Engine::Animator* animator);

    void OnStateStart() override;
    void Tick() override;
    void End() override;

    void OnCreated() override;

private:
    Engine::Ref<Mover> _mover;
    Engine::Ref<Engine::Animator> _animator;
};

} // namespace Morvane
