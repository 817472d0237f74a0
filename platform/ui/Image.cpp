/*
 * Turns an image into triangles, from a sprite, a generated rounded box or a plain white quad.
 * Populate compares everything the drawing depends on with the last drawn state and, if nothing
 * changed, replays the cached triangles. Otherwise Draw fits the rectangle, turns a partial fill
 * into clipping planes and calls SpriteDraw::Mesh, which places vertices from design units into
 * the rectangle, clips them, maps them to the screen and tints them. Sprites that name a model
 * take a separate route and are never replayed from the cache.
 */
#include "platform/ui/Image.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiModels.h"
#include "platform/ui/VectorSprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {
// A vertex during clipping: p is its place in the rectangle's space, c its colour and e the
// soft-edge offset. All three are interpolated at a cut, so gradients and soft edges continue up
// to it.
struct ClipVertex {
    glm::vec2 p;
    glm::vec4 c;
    glm::vec2 e;
};

ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t) {
    return {glm::mix(a.p, b.p, t), glm::mix(a.c, b.c, t), glm::mix(a.e, b.e, t)};
}

// Keeps the part of a convex polygon on the kept side of a plane; at most one vertex more.
int ClipPolygon(const ClipVertex* in, int n, ClipVertex* out, const SpriteDraw::Plane& plane) {
    // Walks the edges in order, keeping each start point on the kept side and adding a point where
    // an edge crosses. With distances 1 and -3 the crossing lies at 1 / (1 + 3) = 0.25 of the
    // edge. Points exactly on the plane count as kept.
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % n];
        const float da = glm::dot(plane.normal, a.p) - plane.offset;
        const float db = glm::dot(plane.normal, b.p) - plane.offset;
        if (da >= 0.0f) out[m++] = a;
        if ((da >= 0.0f) != (db >= 0.0f)) out[m++] = Lerp(a, b, da / (da - db));
    }
    return m;
}

// Maps one coordinate from design units to min..max, keeping the two border bands at their own
// size and stretching only the middle. With design 20, borders of 5 and a range of 0..100, x = 5
// gives 5, x = 10 gives 5 + 0.5 * 90 = 50 and x = 15 gives 95.
float MapAxis(float x, float design, float bLow, float bHigh, float min, float max, bool sliced) {
    const float extent = max - min;
    if (!sliced || design <= 0.0f) return design > 0.0f ? min + x / design * extent : min;
    float low = bLow, high = bHigh;
    // When the range is too small for both borders they shrink by the same factor and the middle
    // vanishes. Borders of 5 and 5 in an extent of 5 become 2.5 each, so the bands meet instead of
    // crossing.
    if (low + high > extent && low + high > 0.0f) {
        const float f = extent / (low + high);
        low *= f;
        high *= f;
    }
    if (x <= bLow) return min + (bLow > 0.0f ? x / bLow * low : 0.0f);
    if (x >= design - bHigh) return max - (bHigh > 0.0f ? (design - x) / bHigh * high : 0.0f);
    const float middle = design - bLow - bHigh;
    return min + low + (middle > 0.0f ? (x - bLow) / middle * (extent - low - high) : 0.0f);
}

// A unit square, matching the design size of 1 that Draw uses without a sprite. Built on first use
// and shared by every image; packing it lets Mesh take the packed-colour route.
SpriteMesh& PlainQuad() {
    static SpriteMesh quad = [] {
        SpriteMesh m;
        const glm::vec4 white(1.0f);
        m.vertices = {{{0, 0}, white, {}}, {{1, 0}, white, {}}, {{1, 1}, white, {}}, {{0, 1}, white, {}}};
        m.indices = {0, 1, 2, 0, 2, 3};
        m.Pack();
        return m;
    }();
    return quad;
}
} // namespace

namespace SpriteDraw {

// Appends the mesh to the draw list. Without planes the vertices are shared and copied straight
// through; with planes each triangle is clipped on its own and gets its own vertices. Planes are
// given in the rectangle's space, before the screen transform.
void Mesh(UiDrawContext& context, const SpriteMesh& mesh, glm::vec2 designSize, glm::vec4 border,
          const UiRect& rect, bool sliced, const glm::vec4& tint, const Plane* planes, int planeCount) {
    if (rect.Empty() || tint.a * context.alpha <= 0.0f) return;
    const glm::vec4 color(tint.r, tint.g, tint.b, tint.a * context.alpha);
    UiDrawList& list = context.list;
    const UiAffine& m = context.toScreen;
    // A soft edge moves out one pixel whatever the size: the map's own scale is taken out of it.
    const float k = std::sqrt(std::max(std::abs(m.Determinant()), 1e-12f));
    // Dividing by k leaves the map's rotation but not its size: a map that doubles sizes has
    // determinant 4 and k = 2. The lower bound on the determinant avoids dividing by zero when the
    // map collapses.
    const UiAffine edge{m.x / k, m.y / k, glm::vec2(0.0f)};
    // With full white the stored colours can be used unchanged, skipping the multiplication per
    // vertex. Any fading, from the tint or the context's alpha, rules this out.
    const bool white = color == glm::vec4(1.0f);
    const std::uint32_t tint8 = PackColor(color);
    // Byte by byte, the packed colour times the tint (x * t / 255, rounded).
    const auto tinted = [tint8](std::uint32_t c) {
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const std::uint32_t a = (c >> shift) & 0xFF, b = (tint8 >> shift) & 0xFF;
            // Replaces the division by 255 with shifts. For 255 and 128: p = 32768, and (32768 +
            // 128) >> 8 = 128.
            const std::uint32_t p = a * b + 128;
            out |= ((p + (p >> 8)) >> 8) << shift;
        }
        return out;
    };
    const auto shade = [&](const glm::vec4& c) { return PackColor(white ? c : c * color); };
    // Design units to the rectangle: a scale and an offset per axis, or the slices' bands.
    const glm::vec2 scale = rect.Size() / glm::max(designSize, glm::vec2(1e-6f));
    const auto place = [&](glm::vec2 p) {
        if (!sliced) return rect.min + p * scale;
        return glm::vec2(MapAxis(p.x, designSize.x, border.x, border.z, rect.min.x, rect.max.x, true),
                         MapAxis(p.y, designSize.y, border.y, border.w, rect.min.y, rect.max.y, true));
    };
    const std::uint32_t base = list.BeginMesh();
    if (planeCount == 0) {
        const std::size_t n = mesh.vertices.size();
        // Packed colours are used only when there is one for each vertex; otherwise colours are
        // shaded from the float values.
        const bool packed = mesh.packed.size() == n;
        UiVertex* out = list.AppendVertices(n);
        for (std::size_t i = 0; i < n; ++i) {
            const SpriteMesh::Vertex& v = mesh.vertices[i];
            glm::vec2 p = m.Apply(place(v.position));
            if (v.extrude.x != 0.0f || v.extrude.y != 0.0f) p += edge.ApplyVector(v.extrude);
            out[i].position = p;
            out[i].color = !packed ? shade(v.color) : white ? mesh.packed[i] : tinted(mesh.packed[i]);
        }
        std::uint32_t* index = list.AppendIndices(mesh.indices.size());
        for (std::size_t i = 0; i < mesh.indices.size(); ++i)
            index[i] = base + mesh.indices[i];
        list.EndMesh();
        return;
    }
    std::uint32_t next = base;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        // Eight places are ample: a triangle cut by the two planes Draw passes at most has up to
        // five corners.
        ClipVertex a[8], b[8];
        for (int c = 0; c < 3; ++c) {
            const SpriteMesh::Vertex& v = mesh.vertices[mesh.indices[i + static_cast<std::size_t>(c)]];
            a[c] = {place(v.position), v.color, v.extrude};
        }
        int n = 3;
        ClipVertex* in = a;
        ClipVertex* out = b;
        // Each pass reads the previous pass's polygon, and the swap leaves the latest result in
        // `in`.
        for (int c = 0; c < planeCount && n > 0; ++c) {
            n = ClipPolygon(in, n, out, planes[c]);
            std::swap(in, out);
        }
        if (n < 3) continue;
        for (int c = 0; c < n; ++c)
            list.AddVertex(m.Apply(in[c].p) + edge.ApplyVector(in[c].e), shade(in[c].c));
        // The clipped polygon is convex, so a fan from its first corner covers it: four corners
        // give triangles 0 1 2 and 0 2 3.
        for (int c = 1; c + 1 < n; ++c)
            list.AddTriangle(next, next + static_cast<std::uint32_t>(c),
                             next + static_cast<std::uint32_t>(c + 1));
        // The running index moves on only by the vertices really added, as fully clipped triangles
        // add none.
        next += static_cast<std::uint32_t>(n);
    }
    list.EndMesh();
}

} // namespace SpriteDraw

void Image::SetFillAmount(float amount) {
    // Infinity gives 0 just as NaN does, rather than clamping to a full image.
    _fillAmount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

// Builds a small sprite that is stretched by its borders, so one shape serves any rectangle size.
// An unchanged radius returns early and keeps the existing sprite, whose address is part of the
// draw key.
void Image::SetCornerRadius(float radius) {
    radius = std::max(radius, 0.0f);
    if (radius == _cornerRadius) return;
    _cornerRadius = radius;
    if (radius <= 0.0f) {
        _rounded.reset();
        return;
    }
    auto sprite = std::make_shared<VectorSprite>();
    sprite->size = glm::vec2(radius * 2.0f + 2.0f);
    // The border is one unit wider than the corner. For radius 8 the sprite is 18 units square
    // with borders of 9 that meet in the middle, so each corner falls wholly inside its border and
    // is not stretched.
    sprite->border = glm::vec4(radius + 1.0f);
    SpriteShape shape;
    shape.kind = SpriteShape::Kind::RoundedRect;
    shape.rect = {glm::vec2(0.0f), sprite->size};
    shape.radius = radius;
    sprite->shapes.push_back(shape);
    _rounded = std::move(sprite);
}

// Compares exactly, without a tolerance: even a tiny change of place or colour must redraw. The
// sprite is compared by address, not by content.
bool Image::DrawKey::operator==(const DrawKey& o) const {
    return rect.min == o.rect.min && rect.max == o.rect.max && toScreen.x == o.toScreen.x &&
           toScreen.y == o.toScreen.y && toScreen.t == o.toScreen.t && color == o.color && alpha == o.alpha &&
           fill == o.fill && sprite == o.sprite && flags == o.flags;
}

void Image::Populate(UiDrawContext& context, const RectTransform& rt) const {
    const VectorSprite* sprite = _sprite ? _sprite.get() : _rounded.get();
    // Every input that Draw reads for its triangles has to be in this key, or a change to it would
    // leave the old picture on screen. The small settings share one number: type from bit 0, fill
    // method from bit 4, origin from bit 8, direction at bit 12 and aspect at bit 13.
    DrawKey key{rt.Rect(),
                context.toScreen,
                Color(),
                context.alpha,
                _fillAmount,
                sprite,
                static_cast<std::uint32_t>(type) | static_cast<std::uint32_t>(fillMethod) << 4 |
                    static_cast<std::uint32_t>(fillOrigin & 7) << 8 | (fillClockwise ? 1u << 12 : 0u) |
                    (preserveAspect ? 1u << 13 : 0u)};
    UiDrawList& list = context.list;
    // A sprite with a model adds a model entry instead of triangles, which the cache does not
    // hold, so it goes through Draw every time.
    if (key == _drawn && !(sprite && !sprite->model.empty())) {
        const std::uint32_t base = list.BeginMesh();
        if (!_cachedVertices.empty()) {
            std::copy(_cachedVertices.begin(), _cachedVertices.end(),
                      list.AppendVertices(_cachedVertices.size()));
            std::uint32_t* index = list.AppendIndices(_cachedIndices.size());
            for (std::size_t i = 0; i < _cachedIndices.size(); ++i)
                index[i] = base + _cachedIndices[i];
        }
        list.EndMesh();
        return;
    }
    const std::size_t firstVertex = list.Vertices().size();
    const std::size_t firstIndex = list.Indices().size();
    Draw(context, rt);
    _drawn = key;
    // Fetched again after Draw, since appending may have moved the list's storage.
    const auto vertices = list.Vertices().subspan(firstVertex);
    const auto indices = list.Indices().subspan(firstIndex);
    _cachedVertices.assign(vertices.begin(), vertices.end());
    _cachedIndices.resize(indices.size());
    // Stored relative to this image's first vertex, because the image may start elsewhere in the
    // list next frame. An index of 105 with a first vertex of 100 is kept as 5, and the replay
    // adds the new base.
    for (std::size_t i = 0; i < indices.size(); ++i)
        _cachedIndices[i] = indices[i] - static_cast<std::uint32_t>(firstVertex);
}

void Image::Draw(UiDrawContext& context, const RectTransform& rt) const {
    UiRect rect = rt.Rect();
    const VectorSprite* sprite = _sprite ? _sprite.get() : _rounded.get();
    const glm::vec2 design = sprite ? sprite->size : glm::vec2(1.0f);
    // Fits the sprite inside the rectangle by the tighter axis and centres it: a 20 by 10 sprite
    // in 100 by 100 gets a scale of 5 and covers 100 by 50. Sliced images are left out, as their
    // borders already adapt to the rectangle.
    if (preserveAspect && sprite && design.x > 0.0f && design.y > 0.0f && type != Type::Sliced) {
        const glm::vec2 size = rect.Size();
        const float k = std::min(size.x / design.x, size.y / design.y);
        rect = UiRect::FromCenter(rect.Center(), design * k);
    }
    // Nothing more is drawn for such a sprite, even when no icon model is available.
    if (sprite && !sprite->model.empty()) {
        if (UiModels* models = context.models) {
            if (const SceneObject* model = models->Icon(sprite->model)) {
                const UiRect screen = context.toScreen.Bounds(rect);
                const glm::vec4 c = Color();
                context.list.Model(*model, screen, sprite->modelYaw, sprite->modelPitch,
                                   c == glm::vec4(1.0f) ? 0u
                                                        : PackColor({c.r, c.g, c.b, c.a * context.alpha}));
            }
        }
        return;
    }
    SpriteDraw::Plane planes[2];
    int planeCount = 0;
    bool twoWedges = false;
    SpriteDraw::Plane second[2];
    // A full image needs no planes, which keeps it on the shorter unclipped route in Mesh.
    if (type == Type::Filled && _fillAmount < 1.0f) {
        if (_fillAmount <= 0.0f) return;
        const glm::vec2 size = rect.Size();
        switch (fillMethod) {
        case FillMethod::Horizontal:
            // A point is kept when its dot product with the normal is at least the offset. For x
            // from 0 to 100 and a fill of 0.25, origin 1 keeps x >= 75; any other origin keeps -x
            // >= -25, that is x <= 25.
            planes[planeCount++] = fillOrigin == 1
                                       ? SpriteDraw::Plane{{1, 0}, rect.max.x - size.x * _fillAmount}
                                       : SpriteDraw::Plane{{-1, 0}, -(rect.min.x + size.x * _fillAmount)};
            break;
        case FillMethod::Vertical:
            // Works as the horizontal case does, along y: origin 1 keeps the end with the larger
            // y.
            planes[planeCount++] = fillOrigin == 1
                                       ? SpriteDraw::Plane{{0, 1}, rect.max.y - size.y * _fillAmount}
                                       : SpriteDraw::Plane{{0, -1}, -(rect.min.y + size.y * _fillAmount)};
            break;
        case FillMethod::Radial360: {
            constexpr float kPi = std::numbers::pi_v<float>;
            // Start angles for origins 0 to 3: -90, 0, 90 and 180 degrees.
            const float origins[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};
            const float start = origins[std::clamp(fillOrigin, 0, 3)];
            const float sweep = 2.0f * kPi * _fillAmount;
            // The kept wedge runs counter-clockwise from `from` to `to`.
            const float from = fillClockwise ? start - sweep : start;
            const float to = fillClockwise ? start : start + sweep;
            const glm::vec2 c = rect.Center();
            // Keeps the half plane reaching half a turn counter-clockwise from angle a, with its
            // edge through the centre; rightOf keeps the half turn that ends at a.
            const auto leftOf = [&](float a) {
                const glm::vec2 n(-std::sin(a), std::cos(a));
                return SpriteDraw::Plane{n, glm::dot(n, c)};
            };
            const auto rightOf = [&](float a) {
                const glm::vec2 n(std::sin(a), -std::cos(a));
                return SpriteDraw::Plane{n, glm::dot(n, c)};
            };
            // Two half planes can only bound a wedge of up to half a turn. A larger one is split
            // at half a turn and drawn in two passes: a sweep of 270 degrees from 0 becomes 0..180
            // and 180..270.
            if (sweep <= kPi) {
                planes[0] = leftOf(from);
                planes[1] = rightOf(to);
                planeCount = 2;
            } else {
                planes[0] = leftOf(from);
                planes[1] = rightOf(from + kPi);
                second[0] = leftOf(from + kPi);
                second[1] = rightOf(to);
                planeCount = 2;
                twoWedges = true;
            }
            break;
        }
        }
    }
    const bool sliced = sprite && type == Type::Sliced;
    const SpriteMesh& mesh = sprite ? sprite->Mesh() : PlainQuad();
    const glm::vec4 border = sprite ? sprite->border : glm::vec4(0.0f);
    // The generated box is stretched by its borders whatever the image's type, or its corners
    // would be distorted with the rectangle.
    const bool slice = sliced || (!_sprite && _rounded);
    SpriteDraw::Mesh(context, mesh, design, border, rect, slice, Color(), planes, planeCount);
    // The two wedges share only an edge, so a translucent image is not blended twice over an area.
    if (twoWedges) SpriteDraw::Mesh(context, mesh, design, border, rect, slice, Color(), second, 2);
}

} // namespace Engine
