#pragma once
#include "platform/core/Scene.h"

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A screen rectangle in pixels, origin bottom-left and y up (the input's coordinates).
struct CanvasRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    static CanvasRect FromCenter(const glm::vec2& center, const glm::vec2& size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    glm::vec2 Size() const { return max - min; }
    // Edges included, so a tap on the border of a button counts.
    bool Contains(const glm::vec2& point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

// How an image is cut by its fill amount: from the left edge, from the bottom edge, or a
// clockwise sweep from twelve o'clock.
enum class CanvasFill : std::uint8_t { Horizontal, Vertical, Radial360 };
// Where a text label stands relative to its anchor point (it is always centred vertically).
enum class CanvasAlign : std::uint8_t { Left, Center, Right };

// The pointer's relation to a rectangle this frame. A click is a press that began inside and was
// released inside, the way phone buttons answer; sliding off before letting go cancels it.
struct CanvasPointer {
    bool hovered = false;
    bool held = false;
    bool clicked = false;
};

// The interface canvas of one frame as a list of drawing commands: coloured images with fill
// amounts, outlines, text labels and buttons, each tinted by the alpha of the groups it is drawn
// in. The game's interface records into it during the frame (it is emptied before the ticks of
// every frame); the window draws the list over the 3D view, headless runs simply drop it. Text is
// copied into one buffer that keeps its size, so a steady frame allocates nothing.
class CanvasDraw : public SceneService {
public:
    enum class Kind : std::uint8_t { Image, Frame, Text };
    struct Command {
        Kind kind = Kind::Image;
        CanvasFill fill = CanvasFill::Horizontal;
        CanvasAlign align = CanvasAlign::Left;
        CanvasRect rect;       // Text: min is the anchor point
        glm::vec4 color{1.0f}; // group alpha already applied
        float amount = 1.0f;   // Image: fill 0..1
        float size = 0.0f;     // Text: pixel height; Frame: line thickness
        std::uint32_t textOffset = 0;
        std::uint32_t textLength = 0;
    };

    static constexpr float kDefaultTextSize = 28.0f;
    static constexpr std::size_t kMaxGroupDepth = 8;

    explicit CanvasDraw(Scene& scene);
    static CanvasDraw& Of(Scene& scene) { return scene.Service<CanvasDraw>(); }

    // The screen the input reports, in pixels.
    glm::vec2 ScreenSize() const;

    // Fill amounts are kept within 0..1; nothing is recorded for an empty fill or a clear colour.
    void Image(const CanvasRect& rect, const glm::vec4& color, float fillAmount = 1.0f,
               CanvasFill fill = CanvasFill::Horizontal);
    void Frame(const CanvasRect& rect, const glm::vec4& color, float thickness = 2.0f);
    void Text(const glm::vec2& anchor, std::string_view text, const glm::vec4& color,
              float size = kDefaultTextSize, CanvasAlign align = CanvasAlign::Left);
    // A filled rectangle with a centred label, darker while held; answers the pointer.
    CanvasPointer Button(const CanvasRect& rect, std::string_view label, const glm::vec4& color,
                         const glm::vec4& labelColor = glm::vec4(1.0f), float labelSize = kDefaultTextSize);
    // A switch: a box, ticked while `on`, with its label to the right, the whole rectangle
    // answering the pointer. The caller owns the state and flips it on a click.
    CanvasPointer Toggle(const CanvasRect& rect, std::string_view label, bool on, const glm::vec4& color,
                         const glm::vec4& labelColor = glm::vec4(1.0f), float labelSize = kDefaultTextSize);
    // The pointer test alone (Mouse0 and the pointer position; a first touch drives both).
    CanvasPointer Pointer(const CanvasRect& rect) const;

    // Canvas groups: what is drawn until the matching pop has its alpha multiplied by `alpha`
    // (nested groups multiply). Pushes beyond kMaxGroupDepth count but change nothing more.
    void PushGroup(float alpha);
    void PopGroup();
    float GroupAlpha() const;

    void Clear();
    std::span<const Command> Commands() const { return _commands; }
    std::string_view TextOf(const Command& command) const {
        return std::string_view(_text).substr(command.textOffset, command.textLength);
    }

private:
    void BeginFrame();
    glm::vec4 Tinted(const glm::vec4& color) const;
    std::uint32_t Store(std::string_view text);

    Scene& _scene;
    std::vector<Command> _commands;
    std::string _text;
    std::array<float, kMaxGroupDepth> _groups{};
    std::size_t _groupDepth = 0;
    glm::vec2 _pressOrigin{0.0f};
    bool _pressing = false; // Mouse0 went down and its release has not been seen yet
};

} // namespace Engine
