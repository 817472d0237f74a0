#pragma once
#include "flow/SingletonBase.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>

namespace Engine {
class SceneObject;
class UiCanvas;
} // namespace Engine

namespace Morvane {

// The gem counter as a place in the world: the point on the ground (at `_verticalGroundLevel`)
// that the game camera sees under the counter, for effects that fly gems through the world to it.
class GemTarget : public SingletonBase<GemTarget> {
public:
    static constexpr float DEFAULT_GROUND_LEVEL = 5.0f;

    // --- editor data
    void SetTransform(Engine::SceneObject* counter, Engine::UiCanvas* canvas);
    float _verticalGroundLevel = DEFAULT_GROUND_LEVEL;

    // Through CameraHelper; the origin without a counter, a canvas or a camera helper.
    glm::vec3 GetWorldPosition() const;

private:
    Engine::Ref<Engine::SceneObject> _transform;
    Engine::Ref<Engine::UiCanvas> _canvas;
};

} // namespace Morvane
