#pragma once
#include "flow/State.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Engine {
class Animator;
}

namespace Morvane {

class DefaultCamera;

// The rider at the end of the path: the camera circles round to face it (or, without the circle,
// turns to the boss view at once), then the level goes to the boss duel.
class LevelBossState : public State {
public:
    bool RotateCamera = true;

    // --- editor data; the camera is the scene's when not set.
    void SetAnimator(Engine::Animator* animator);
    void SetCamera(DefaultCamera* camera);

    void OnStateStart() override;
    void Tick() override {}
    void End() override;
    // Switches the phase sequence to the boss phase.
    void TransitionLevelBossPhase();

    static Engine::Event<>& OnStartedGlobal();
    static Engine::Event<>& OnEndGlobal();
    // Raised when the camera starts circling.
    Engine::Event<>& OnSpin() { return _onSpin; }

    // How many times the state started, and whether it is current now.
    int Starts() const { return _starts; }
    bool Active() const { return _active; }

    void OnCreated() override;

private:
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<DefaultCamera> _defaultCamera;
    Engine::Event<> _onSpin;
    int _starts = 0;
    bool _active = false;
};

} // namespace Morvane
