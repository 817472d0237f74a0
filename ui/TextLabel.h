#pragma once
#include "flow/ITextLabel.h"
#include "platform/ui/Label.h"

#include <glm/vec4.hpp>
#include <string>
#include <string_view>

namespace Morvane {

// The canvas's text label as the game's components drive it (ITextLabel): on a canvas element it
// is drawn; elsewhere it simply keeps its text and colour for tests to read.
class TextLabel : public Engine::Label, public ITextLabel {
public:
    void SetText(std::string_view text) override { Engine::Label::SetText(text); }
    glm::vec4 Color() const override { return Engine::Label::Color(); }
    void SetColor(const glm::vec4& color) override { Engine::Label::SetColor(color); }
    const std::string& Text() const { return Engine::Label::Text(); }
};

} // namespace Morvane
