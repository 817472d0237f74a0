#pragma once
#include "platform/core/Component.h"

#include <glm/vec4.hpp>

namespace Engine {

// An element of the user-interface canvas that is drawn in one colour (RGBA, 0..1): the common
// part of images and text labels. For now it only carries the colour; drawing comes with the canvas.
class Graphic : public Component {
public:
    Graphic() = default;
    explicit Graphic(const glm::vec4& color) : _color(color) {}

    const glm::vec4& Color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }

private:
    glm::vec4 _color{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace Engine
