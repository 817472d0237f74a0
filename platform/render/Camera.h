#pragma once
#include "platform/core/Component.h"
#include "platform/render/ScreenCamera.h"

namespace Engine {

// A camera in the scene: a screen camera whose pose is always that of its object (it looks along
// the object's forward). Field of view, clip planes and screen size are its own.
class Camera : public Component {
public:
    float FieldOfView() const { return _view.FieldOfView(); }
    void SetFieldOfView(float degrees) { _view.SetFieldOfView(degrees); }
    void SetClipPlanes(float nearClip, float farClip) { _view.SetClipPlanes(nearClip, farClip); }
    void SetScreenSize(int width, int height) { _view.SetScreenSize(width, height); }

    // The screen camera brought to the object's current world pose.
    const ScreenCamera& View() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const { return View().WorldToScreenPoint(world); }
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const { return View().ScreenToWorldPoint(screen); }
    Ray ScreenPointToRay(const glm::vec2& screen) const { return View().ScreenPointToRay(screen); }

private:
    mutable ScreenCamera _view;
};

} // namespace Engine
