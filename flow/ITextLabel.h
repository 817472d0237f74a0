#pragma once
#include <glm/vec4.hpp>
#include <string_view>

namespace Morvane {

// A text element of the user-interface canvas, as the game's components drive it. The canvas
// label component implements it; holders keep it through an Engine::Ref, so the implementing
// component must be Handled (every component is).
class ITextLabel {
public:
    virtual ~ITextLabel() = default;
    virtual void SetText(std::string_view text) = 0;
    virtual glm::vec4 Color() const = 0;
    virtual void SetColor(const glm::vec4& color) = 0;
};

} // namespace Morvane
