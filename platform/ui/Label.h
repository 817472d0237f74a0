#pragma once
#include "platform/ui/Graphic.h"
#include "platform/ui/UiFonts.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Text on the canvas: one of the canvas fonts at `fontSize` reference units, aligned inside its
// rectangle, on one line or wrapped at spaces to the rectangle's width (a word longer than a line
// is cut). With `autoSize` the size is the largest between `minSize` and `maxSize` (whole units)
// at which the text fits the rectangle. An outline (drawn around every glyph) and a drop shadow
// keep it readable over the 3D view. Lines are broken when the text, size or rectangle changes,
// headless too, so a layout test sees what the window draws.
class Label : public Graphic {
public:
    enum class Align : std::uint8_t { Start, Center, End }; // left/bottom, centre, right/top

    UiFonts::Font font = UiFonts::Body;
    float fontSize = 40.0f;
    Align horizontal = Align::Center;
    Align vertical = Align::Center;
    bool wrap = false;
    bool autoSize = false;
    float minSize = 16.0f;
    float maxSize = 72.0f;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 0.0f; // reference units
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 shadowOffset{0.0f, -4.0f};

    Label() { _text.reserve(32); }

    const std::string& Text() const { return _text; }
    void SetText(std::string_view text);

    struct Line {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
        float width = 0.0f;
    };
    // The lines and the size chosen at the last layout (for the rectangle `rect`'s size).
    const std::vector<Line>& Lines(const UiFonts& fonts, glm::vec2 rectSize) const;
    float ShownSize(const UiFonts& fonts, glm::vec2 rectSize) const;

    void Populate(UiDrawContext& context, const RectTransform& rect) const override;

private:
    void Break(const UiFonts& fonts, float size, float width, std::vector<Line>& out) const;
    void Refresh(const UiFonts& fonts, glm::vec2 rectSize) const;

    std::string _text;
    // The last layout, kept until something it depends on changes.
    mutable std::vector<Line> _lines;
    mutable float _shownSize = 0.0f;
    mutable glm::vec2 _laidFor{-1.0f};
    mutable float _laidSize = -1.0f;
    mutable std::uint8_t _laidFont = 255;
    mutable std::uint8_t _laidFlags = 0;
    mutable bool _dirty = true;
};

} // namespace Engine
