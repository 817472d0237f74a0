#pragma once
#include "flow/State.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Engine {
class SceneObject;
}

namespace Morvane {

class CharacterAnimator;
class DefaultCamera;

// The rider celebrating: a victory pose, the camera orbiting the fighter (with RotateCamera) and
// the switch to the victory phase (with Transition). Lives in a child object of the fighter.
class VictoryState : public State {
public:
    static constexpr float CAMERA_FIELD_OF_VIEW = 72.0f;
    static constexpr float CAMERA_SMOOTH = 0.3f;

    // Degrees per second the orbit turns.
    float spinSpeed = 60.0f;
    bool Transition = true;
    bool RotateCamera = true;

    // The fighter's animator and the camera, found when created unless set.
    void SetAnimator(CharacterAnimator* animator);
    void SetCamera(DefaultCamera* camera);

    // Made when created: the point orbited (2 above the fighter) and the camera's mount on it.
    Engine::SceneObject* SpinPoint() const { return _spinPoint.Get(); }
    Engine::SceneObject* CameraFollow() const { return _cameraFollow.Get(); }

    void OnStateStart() override;
    void Tick() override;
    void End() override;
    void TransitionVictory();

    static Engine::Event<>& OnStartedGlobal();
    static Engine::Event<>& OnEndGlobal();
    // Raised when the orbit starts (the victory sound listens).
    Engine::Event<>& OnSpin() { return _onSpin; }

    void OnCreated() override;

private:
    Engine::Ref<CharacterAnimator> _animator;
    Engine::Ref<DefaultCamera> _defaultCamera;
    Engine::Ref<Engine::SceneObject> _spinPoint;
    Engine::Ref<Engine::SceneObject> _cameraFollow;
    Engine::Event<> _onSpin;
};

} // namespace Morvane
