#pragma once
#include "platform/core/Handle.h"
#include "platform/ui/Graphic.h"

#include <memory>

namespace Engine {

class SceneObject;
class Template;

// A model of the game shown inside the element's rectangle, turning about its upright axis: lit
// as in the world, or as a flat one-colour silhouette (the colour is the graphic's). The model is
// an instance of a template made under this element on the interface's model layer, so the 3D
// view never draws it; only the window's renderer draws it, into the rectangle.
class ModelView : public Graphic {
public:
    bool silhouette = false;
    float turnSpeed = 40.0f; // degrees per second
    float pitch = 12.0f;     // degrees the camera looks down on it

    // Shows an instance of `recipe` (none clears it).
    void SetModel(const std::shared_ptr<const Template>& recipe);
    SceneObject* Model() const { return _model.Get(); }
    float Yaw() const { return _yaw; }
    void SetYaw(float degrees) { _yaw = degrees; }

    void OnUpdate() override;
    void OnDestroyed() override;
    void Populate(UiDrawContext& context, const RectTransform& rect) const override;

private:
    Ref<SceneObject> _model;
    float _yaw = 0.0f;
};

} // namespace Engine
