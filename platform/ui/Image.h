#pragma once
#include "platform/ui/Graphic.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiGeometry.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

struct VectorSprite;
struct SpriteMesh;

// A picture on the canvas: its colour alone (a rectangle, with rounded corners when
// `cornerRadius` is set), or a vector sprite tinted by the colour. Drawn whole, stretched to the
// rectangle (or fitted into it keeping the sprite's proportions with `preserveAspect`), sliced
// (the sprite's border bands keep their size and only the middle stretches), or filled: only the
// part `fillAmount` (0..1) shows, cut from the left or right (`fillOrigin` 0, 1), the bottom or
// top (0, 1), or swept round the centre starting at the bottom, right, top or left (0..3),
// clockwise unless `fillClockwise` is off.
class Image : public Graphic {
public:
    enum class Type : std::uint8_t { Simple, Sliced, Filled };
    enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    Image() = default;
    explicit Image(const glm::vec4& color) : Graphic(color) {}

    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    const std::shared_ptr<const VectorSprite>& Sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const VectorSprite> sprite) { _sprite = std::move(sprite); }
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius);

    void Populate(UiDrawContext& context, const RectTransform& rect) const override;

private:
    struct DrawKey {
        UiRect rect;
        UiAffine toScreen;
        glm::vec4 color{0.0f};
        float alpha = -1.0f;
        float fill = -1.0f;
        const void* sprite = nullptr;
        std::uint32_t flags = 0;
        bool operator==(const DrawKey& o) const;
    };
    void Draw(UiDrawContext& context, const RectTransform& rect) const;

    float _fillAmount = 1.0f;
    // What the last frame drew, kept while nothing it depends on changes: a screen that stands
    // still is copied into the draw list instead of being worked out again.
    mutable DrawKey _drawn;
    mutable std::vector<UiVertex> _cachedVertices;
    mutable std::vector<std::uint32_t> _cachedIndices;
    float _cornerRadius = 0.0f;
    std::shared_ptr<const VectorSprite> _sprite;
    std::shared_ptr<const VectorSprite> _rounded; // the rounded rectangle drawn for cornerRadius
};

// Draws a sprite's mesh into a rectangle of canvas units, as an image does (shared with the
// labels' and model views' backgrounds and with tools).
namespace SpriteDraw {
// A half-plane of canvas space that a fill keeps: dot(normal, p) >= offset.
struct Plane {
    glm::vec2 normal{0.0f};
    float offset = 0.0f;
};
void Mesh(UiDrawContext& context, const SpriteMesh& mesh, glm::vec2 designSize, glm::vec4 border,
          const UiRect& rect, bool sliced, const glm::vec4& tint, const Plane* planes, int planeCount);
} // namespace SpriteDraw

} // namespace Engine
