#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/input/Input.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {
class SceneObject;
}

namespace Morvane {

// The plane a cursor marker moves on: turns a screen pixel into the world point of the canvas
// under it (screen to canvas-local through the canvas's camera, depth 0, back to world). A canvas
// component implements it; UI_Cursor reaches it through a Ref, so the component must be Handled.
class ICursorCanvas {
public:
    virtual ~ICursorCanvas() = default;
    virtual glm::vec3 ScreenToCanvasWorld(glm::vec2 screenPixels) const = 0;
};

// A pointer marker that is shown and follows the pointer while a key is held.
class UI_Cursor : public Engine::Component {
public:
    void SetVisuals(Engine::SceneObject* visuals) { _visuals = visuals; }
    // Without a canvas the cursor is placed at (x, y, 0) in pixels: a screen-space overlay.
    void SetCanvas(ICursorCanvas* canvas) { _canvas = canvas; }
    void SetUseKeyboard(bool useKeyboard) { _useKeyboard = useKeyboard; }
    void SetKey(Engine::Key key) { _key = key; }

    void Enable();
    void Disable();
    void Move();
    void EnableAndMove();

    void OnCreated() override;
    void OnUpdate() override;

private:
    // The key followed this frame: its own, or the touch key (the default one when there is no
    // TouchInput in the scene).
    Engine::Key FollowedKey() const;

    Engine::Ref<Engine::SceneObject> _visuals;
    Engine::Ref<ICursorCanvas> _canvas;
    bool _useKeyboard = true;
    Engine::Key _key = Engine::Key::E;
};

} // namespace Morvane
