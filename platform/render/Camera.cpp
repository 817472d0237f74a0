/*
 * Refreshes one shared view on each call, so earlier references change too.
 */
#include "platform/render/Camera.h"

#include "platform/core/SceneObject.h"

namespace Engine {

const ScreenCamera& Camera::View() const {
    _view.SetPosition(Object().Position());
    _view.SetRotation(Object().Rotation());
    return _view;
}

} // namespace Engine
