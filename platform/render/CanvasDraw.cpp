/*
 * Records the frame's interface as commands and answers pointer tests against the same rectangles.
 * BeginFrame empties the lists and tracks where a press began; Image, Frame and Text then apply
 * the group alpha and append, while Button and Toggle are built from those calls plus Pointer.
 * Commands keep call order, so a later one can be drawn over an earlier one.
 */
#include "platform/render/CanvasDraw.h"

#include <algorithm>
#include <cmath>

namespace Engine {

CanvasDraw::CanvasDraw(Scene& scene) : _scene(scene) {
    _commands.reserve(256);
    _text.reserve(4096);
    scene.BeforeTicks().Add([this] { BeginFrame(); }, this);
}

void CanvasDraw::BeginFrame() {
    Clear();
    const Input& input = _scene.GetInput();
    if (input.GetMouseButtonDown(0)) {
        _pressOrigin = input.MousePosition();
        _pressing = true;
    } else if (!input.GetMouseButton(0) && !input.GetMouseButtonUp(0)) {
        // The flag outlives the release by one frame, because Pointer needs it together with
        // GetMouseButtonUp to report a click.
        _pressing = false;
    }
}

void CanvasDraw::Clear() {
    _commands.clear();
    _text.clear();
    // A group left open in one frame would otherwise fade everything in the next.
    _groupDepth = 0;
}

glm::vec2 CanvasDraw::ScreenSize() const {
    return _scene.GetInput().ScreenSize();
}

float CanvasDraw::GroupAlpha() const {
    float alpha = 1.0f;
    // The depth may exceed the array, so only stored levels are read; alphas 0.5 and 0.5 give
    // 0.25.
    for (std::size_t i = 0; i < std::min(_groupDepth, kMaxGroupDepth); ++i)
        alpha *= _groups[i];
    return alpha;
}

void CanvasDraw::PushGroup(float alpha) {
    if (_groupDepth < kMaxGroupDepth)
        _groups[_groupDepth] = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 1.0f;
    // Counted even when nothing was stored, so that each pop still matches its own push.
    ++_groupDepth;
}

void CanvasDraw::PopGroup() {
    if (_groupDepth > 0) --_groupDepth;
}

glm::vec4 CanvasDraw::Tinted(const glm::vec4& color) const {
    return {color.r, color.g, color.b, color.a * GroupAlpha()};
}

std::uint32_t CanvasDraw::Store(std::string_view text) {
    // An offset stays valid when the buffer grows and moves, which a pointer would not.
    const auto offset = static_cast<std::uint32_t>(_text.size());
    _text.append(text);
    return offset;
}

void CanvasDraw::Image(const CanvasRect& rect, const glm::vec4& color, float fillAmount, CanvasFill fill) {
    const float amount = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 0.0f;
    const glm::vec4 tinted = Tinted(color);
    // The negated comparison also rejects a NaN alpha.
    if (amount <= 0.0f || !(tinted.a > 0.0f)) return;
    Command command;
    command.kind = Kind::Image;
    command.fill = fill;
    command.rect = rect;
    command.color = tinted;
    command.amount = amount;
    _commands.push_back(command);
}

void CanvasDraw::Frame(const CanvasRect& rect, const glm::vec4& color, float thickness) {
    const glm::vec4 tinted = Tinted(color);
    if (!(tinted.a > 0.0f) || !(thickness > 0.0f)) return;
    Command command;
    command.kind = Kind::Frame;
    command.rect = rect;
    command.color = tinted;
    command.size = thickness;
    _commands.push_back(command);
}

void CanvasDraw::Text(const glm::vec2& anchor, std::string_view text, const glm::vec4& color, float size,
                      CanvasAlign align) {
    const glm::vec4 tinted = Tinted(color);
    if (text.empty() || !(tinted.a > 0.0f) || !(size > 0.0f)) return;
    Command command;
    command.kind = Kind::Text;
    command.align = align;
    command.rect = {anchor, anchor};
    command.color = tinted;
    command.size = size;
    command.textOffset = Store(text);
    command.textLength = static_cast<std::uint32_t>(text.size());
    _commands.push_back(command);
}

CanvasPointer CanvasDraw::Pointer(const CanvasRect& rect) const {
    const Input& input = _scene.GetInput();
    CanvasPointer state;
    state.hovered = rect.Contains(input.MousePosition());
    // Both ends are tested: a press that began elsewhere and slid in gives hovered, but neither
    // held nor clicked.
    const bool pressedHere = _pressing && rect.Contains(_pressOrigin);
    state.held = state.hovered && pressedHere && input.GetMouseButton(0);
    state.clicked = state.hovered && pressedHere && input.GetMouseButtonUp(0);
    return state;
}

CanvasPointer CanvasDraw::Button(const CanvasRect& rect, std::string_view label, const glm::vec4& color,
                                 const glm::vec4& labelColor, float labelSize) {
    const CanvasPointer state = Pointer(rect);
    const glm::vec4 shown = state.held ? glm::vec4(glm::vec3(color) * 0.75f, color.a) : color;
    // The fill is recorded before the label so that the text lies on top.
    Image(rect, shown);
    Text(rect.Center(), label, labelColor, labelSize, CanvasAlign::Center);
    return state;
}

CanvasPointer CanvasDraw::Toggle(const CanvasRect& rect, std::string_view label, bool on,
                                 const glm::vec4& color, const glm::vec4& labelColor, float labelSize) {
    const CanvasPointer state = Pointer(rect);
    // For a 200 by 40 rectangle the box is 40 wide, its outline 3.2, the tick 24, and the label
    // starts 12 to the right of the box.
    const float side = std::min(rect.Size().x, rect.Size().y);
    const CanvasRect box{rect.min, rect.min + glm::vec2(side)};
    const glm::vec4 shown = state.held ? glm::vec4(glm::vec3(color) * 0.75f, color.a) : color;
    Frame(box, shown, std::max(2.0f, side * 0.08f));
    if (on) Image(CanvasRect::FromCenter(box.Center(), glm::vec2(side * 0.6f)), shown);
    if (!label.empty())
        Text(glm::vec2(box.max.x + side * 0.3f, box.Center().y), label, labelColor, labelSize,
             CanvasAlign::Left);
    return state;
}

} // namespace Engine
