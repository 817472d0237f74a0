#pragma once
#include "platform/core/Component.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

namespace Engine {

// A short text that stands at a point of the world and faces the screen: the multipliers over
// the landing strip, the gem values of the tap-road markers. The window draws it over the 3D view
// at the projected point of its object (plus `offset`, in world units), scaled with distance so
// near labels read larger; labels behind the camera or past `maxDistance` are not drawn.
class WorldLabel : public Component {
public:
    WorldLabel() = default;
    explicit WorldLabel(std::string_view text, const glm::vec4& color = glm::vec4(1.0f), float size = 40.0f)
        : _text(text), _color(color), _size(size) {}

    // Setting the same text again does not touch the string, so a label updated every frame with
    // an unchanged value allocates nothing.
    void SetText(std::string_view text) {
        if (text != _text) _text.assign(text);
    }
    const std::string& Text() const { return _text; }

    const glm::vec4& Color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    // Pixel height on a 960-pixel-high screen at `referenceDistance` from the camera.
    float Size() const { return _size; }
    void SetSize(float size) { _size = size; }

    glm::vec3 offset{0.0f};
    float referenceDistance = 10.0f;
    float maxDistance = 150.0f;

private:
    std::string _text;
    glm::vec4 _color{1.0f};
    float _size = 40.0f;
};

} // namespace Engine
