#pragma once
#include "platform/core/Component.h"

#include <glm/vec4.hpp>

namespace Engine {

class RectTransform;
struct UiDrawContext;

// An element of the interface canvas that draws something in one colour (RGBA, 0..1): the common
// part of images, labels and model views. A graphic that is a raycast target takes the presses
// that land on it (so the game below does not see them); decorative ones let them through.
class Graphic : public Component {
public:
    Graphic() = default;
    explicit Graphic(const glm::vec4& color) : _color(color) {}

    const glm::vec4& Color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // Adds this graphic's triangles and texts to the frame's draw list.
    virtual void Populate(UiDrawContext& /*context*/, const RectTransform& /*rect*/) const {}

    void OnCreated() override;
    void OnDestroyed() override;

private:
    glm::vec4 _color{1.0f, 1.0f, 1.0f, 1.0f};
    bool _raycastTarget = false;
};

} // namespace Engine
