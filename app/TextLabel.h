#pragma once
#include "flow/ITextLabel.h"
#include "platform/core/Component.h"

#include <glm/vec4.hpp>
#include <string>
#include <string_view>

namespace Morvane {

// A text element of the game scene's screens while the canvas has no label of its own: it keeps
// the text and colour the game gives it, for a front-end to draw and for tests to read.
class TextLabel : public Engine::Component, public ITextLabel {
public:
    void SetText(std::string_view text) override { _text.assign(text); }
    glm::vec4 Color() const override { return _color; }
    void SetColor(const glm::vec4& color) override { _color = color; }
    const std::string& Text() const { return _text; }

private:
    std::string _text;
    glm::vec4 _color{1.0f};
};

} // namespace Morvane
