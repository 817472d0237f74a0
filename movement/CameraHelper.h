#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {
class Camera;
}

namespace Morvane {

// Screen and world conversions through the game camera and the interface camera, for the
// collection effects. Reached through Instance, the last one created.
class CameraHelper : public Engine::Component {
public:
    static CameraHelper* Instance() { return _instance.Get(); }

    // --- designer data
    void SetMainCamera(Engine::Camera* camera);
    // When not set, the camera of a child named "UICamera" of the main camera's object, else of
    // its parent's, is taken at creation.
    void SetUiCamera(Engine::Camera* camera);

    Engine::Camera* MainCamera() const { return _mainCamera.Get(); }
    Engine::Camera* UiCamera() const { return uiCamera.Get(); }

    // (x, y) pixels and depth; zero when the camera is missing.
    glm::vec3 GetScreenPosition(const glm::vec3& world) const;
    glm::vec3 GetUiScreenPosition(const glm::vec3& world) const;
    // Where the main camera's ray through `screen` meets the horizontal plane at height
    // `verticalGroundLevel`, raised by `distanceFromGroundLevel`. A ray running parallel to the
    // ground never meets it; the point under the camera is given then.
    glm::vec3 GetWorldPosition(const glm::vec2& screen, float verticalGroundLevel,
                               float distanceFromGroundLevel) const;

    void OnCreated() override;

private:
    static inline Engine::Ref<CameraHelper> _instance;
    Engine::Ref<Engine::Camera> _mainCamera;
    Engine::Ref<Engine::Camera> uiCamera;
};

} // namespace Morvane
