#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Engine {
class SceneObject;
}

namespace Morvane {

// Keeps its object turned toward the game camera every frame, world up as up.
class LookAtCamera : public Engine::Component {
public:
    // The camera's object, set in the editor. Without one the object keeps its rotation.
    void SetTarget(Engine::SceneObject* camera) { _target = camera; }
    void OnUpdate() override;

private:
    Engine::Ref<Engine::SceneObject> _target;
};

} // namespace Morvane
