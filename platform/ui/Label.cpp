/*
 * Breaks a string into lines, chooses the size to show it at and adds the runs to the draw list.
 * Populate, Lines and ShownSize all go through Refresh, which redoes the layout only when the text
 * or one of its remembered inputs has changed. Refresh calls Break for each size it tries and once
 * more for the size it settles on. The layout lives in mutable members, so these const methods
 * write shared state, and the reference returned by Lines shows whatever the latest layout left
 * there.
 */
#include "platform/ui/Label.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Equal text keeps the current layout, so setting the same string every frame costs only a
// comparison.
void Label::SetText(std::string_view text) {
    if (text == _text) return;
    _text.assign(text);
    _dirty = true;
}

// Walks the text once, remembering the last space and the width before it. With 10 units per
// character and a width of 30, "ab cd" reaches 'c' at 40, so "ab" is pushed with width 20 and the
// next line starts at 'c'. A newline breaks even with `wrap` off, and empty text still yields one
// empty line.
void Label::Break(const UiFonts& fonts, float size, float width, std::vector<Line>& out) const {
    out.clear();
    const std::string_view text = _text;
    std::size_t lineStart = 0;
    std::size_t i = 0;
    float lineWidth = 0.0f;
    std::size_t lastSpace = std::string_view::npos;
    float widthAtSpace = 0.0f;
    const auto push = [&](std::size_t from, std::size_t to, float w) {
        out.push_back({static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to - from), w});
    };
    while (i < text.size()) {
        if (text[i] == '\n') {
            push(lineStart, i, lineWidth);
            lineStart = ++i;
            lineWidth = 0.0f;
            lastSpace = std::string_view::npos;
            continue;
        }
        const std::size_t at = i;
        const std::uint32_t c = UiFonts::Next(text, i);
        const float advance = fonts.Advance(font, c, size);
        // Requiring a character already on the line gives every line at least one, however narrow
        // the rectangle.
        if (wrap && width > 0.0f && lineWidth + advance > width && at > lineStart) {
            // A space that would overflow is swallowed by the break, so neither line counts its
            // width.
            if (c == ' ') {
                push(lineStart, at, lineWidth);
                lineStart = i;
                lineWidth = 0.0f;
                lastSpace = std::string_view::npos;
                continue;
            }
            if (lastSpace != std::string_view::npos) {
                push(lineStart, lastSpace, widthAtSpace);
                lineStart = lastSpace + 1;
                // `i` is already past the current character, so this measures the part of the word
                // carried over, that character included.
                lineWidth = fonts.Width(font, text.substr(lineStart, i - lineStart), size);
                lastSpace = std::string_view::npos;
                continue;
            }
            push(lineStart, at, lineWidth); // a word longer than the line is cut
            lineStart = at;
            lineWidth = advance;
            continue;
        }
        if (c == ' ') {
            lastSpace = at;
            widthAtSpace = lineWidth;
        }
        lineWidth += advance;
    }
    push(lineStart, text.size(), lineWidth);
}

void Label::Refresh(const UiFonts& fonts, glm::vec2 rectSize) const {
    const std::uint8_t flags = static_cast<std::uint8_t>((wrap ? 1 : 0) | (autoSize ? 2 : 0));
    const float wanted = autoSize ? minSize * 1000.0f + maxSize : fontSize;
    // The layout fields are public and set without a call, so they are compared here instead of
    // marking the label dirty.
    if (!_dirty && _laidFor == rectSize && _laidSize == wanted && _laidFont == font && _laidFlags == flags)
        return;
    _dirty = false;
    _laidFor = rectSize;
    _laidSize = wanted;
    _laidFont = font;
    _laidFlags = flags;
    float size = fontSize;
    if (autoSize) {
        // The largest whole size that fits, searched by halves.
        int low = static_cast<int>(std::floor(std::max(minSize, 1.0f)));
        int high = static_cast<int>(std::floor(std::max(maxSize, static_cast<float>(low))));
        const auto fits = [&](int s) {
            Break(fonts, static_cast<float>(s), rectSize.x, _lines);
            float widest = 0.0f;
            for (const Line& l : _lines)
                widest = std::max(widest, l.width);
            return widest <= rectSize.x + 1e-3f &&
                   static_cast<float>(s) * static_cast<float>(_lines.size()) <= rectSize.y + 1e-3f;
        };
        // `low` is the answer so far and `high` the largest size still possible. From 16 and 72
        // the first try is 44, leaving 44..72 or 16..43. Rounding `mid` up matters: with 16 and 17
        // left, rounding down would try 16 forever. The lower limit is used even if the text does
        // not fit at it.
        while (low < high) {
            const int mid = (low + high + 1) / 2;
            if (fits(mid))
                low = mid;
            else
                high = mid - 1;
        }
        size = static_cast<float>(low);
    }
    _shownSize = size;
    // The search leaves `_lines` as its last try broke them, which may be a size that was
    // rejected.
    Break(fonts, size, rectSize.x, _lines);
}

const std::vector<Label::Line>& Label::Lines(const UiFonts& fonts, glm::vec2 rectSize) const {
    Refresh(fonts, rectSize);
    return _lines;
}

float Label::ShownSize(const UiFonts& fonts, glm::vec2 rectSize) const {
    Refresh(fonts, rectSize);
    return _shownSize;
}

void Label::Populate(UiDrawContext& context, const RectTransform& rt) const {
    if (_text.empty()) return;
    const UiRect rect = rt.Rect();
    Refresh(context.fonts, rect.Size());
    const float size = _shownSize;
    const float height = size * static_cast<float>(_lines.size());
    // Y grows upwards and `top` is the upper edge of the first line. Two lines of size 40 centred
    // in 0..200 start at 140, the second at 100.
    float top = rect.max.y;
    if (vertical == Align::Center) top = rect.Center().y + height * 0.5f;
    if (vertical == Align::Start) top = rect.min.y + height;
    // The text's own scale: the element's visual transform, as one factor (text stays upright).
    const float k = std::sqrt(std::max(std::abs(context.toScreen.Determinant()), 0.0f));
    const float pixels = size * k;
    if (pixels < 0.5f) return;
    const glm::vec4 c = Color();
    const std::uint32_t main = PackColor({c.r, c.g, c.b, c.a * context.alpha});
    // The text's own alpha multiplies the outline's and the shadow's, so fading the label fades
    // all three together.
    const std::uint32_t outline =
        PackColor({outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * c.a * context.alpha});
    const std::uint32_t shadow =
        PackColor({shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * c.a * context.alpha});
    const std::uint8_t f = static_cast<std::uint8_t>(font);
    const std::string_view text = _text;
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        const Line& line = _lines[i];
        float left = rect.min.x;
        if (horizontal == Align::Center) left = rect.Center().x - line.width * 0.5f;
        if (horizontal == Align::End) left = rect.max.x - line.width;
        const glm::vec2 at = context.toScreen.Apply({left, top - size * static_cast<float>(i)});
        const std::string_view run = text.substr(line.offset, line.length);
        // Shadow and outline go into the list before the main run, and each is skipped when its
        // packed alpha is zero.
        if ((shadow >> 24) != 0) context.list.Text(f, at + shadowOffset * k, pixels, shadow, run);
        if ((outline >> 24) != 0 && outlineWidth > 0.0f) {
            const float w = outlineWidth * k;
            // Eight offset copies make the outline; 0.7 on both axes keeps the diagonal ones about
            // as far out as the straight ones.
            static constexpr glm::vec2 kAround[8] = {
                {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
            for (const glm::vec2& d : kAround)
                context.list.Text(f, at + d * w, pixels, outline, run);
        }
        context.list.Text(f, at, pixels, main, run);
    }
}

} // namespace Engine
