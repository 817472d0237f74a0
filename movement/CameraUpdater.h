#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Engine {
class Camera;
}

namespace Morvane {

// Keeps a second camera's field of view in step with another one, after everything has moved.
class CameraUpdater : public Engine::Component {
public:
    void SetThis(Engine::Camera* camera);
    void SetTarget(Engine::Camera* camera);

    void OnLateUpdate() override;

private:
    Engine::Ref<Engine::Camera> _this;
    Engine::Ref<Engine::Camera> _target;
};

} // namespace Morvane
