#pragma once
#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace Engine {

// A rectangle of the interface, origin bottom-left and y up (the input's orientation). The layout
// works in the canvas's reference units; the draw list in screen pixels.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    static UiRect FromCenter(const glm::vec2& center, const glm::vec2& size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }
    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    // Edges included, so a tap on the border of a button counts.
    bool Contains(const glm::vec2& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    UiRect Intersect(const UiRect& o) const {
        UiRect r{glm::max(min, o.min), glm::min(max, o.max)};
        r.max = glm::max(r.max, r.min);
        return r;
    }
    bool NearlyEquals(const UiRect& o, float tolerance = 1e-3f) const {
        return std::abs(min.x - o.min.x) <= tolerance && std::abs(min.y - o.min.y) <= tolerance &&
               std::abs(max.x - o.max.x) <= tolerance && std::abs(max.y - o.max.y) <= tolerance;
    }
};

// A 2D affine map: p' = x * p.x + y * p.y + t. The visual transform of an element (its scale and
// rotation about its pivot, and its parents'), kept apart from the layout rectangle so animations
// never move the layout.
struct UiAffine {
    glm::vec2 x{1.0f, 0.0f};
    glm::vec2 y{0.0f, 1.0f};
    glm::vec2 t{0.0f};

    glm::vec2 Apply(const glm::vec2& p) const { return x * p.x + y * p.y + t; }
    glm::vec2 ApplyVector(const glm::vec2& v) const { return x * v.x + y * v.y; }
    UiAffine operator*(const UiAffine& o) const { return {ApplyVector(o.x), ApplyVector(o.y), Apply(o.t)}; }
    float Determinant() const { return x.x * y.y - y.x * x.y; }
    bool IsIdentity() const { return x == glm::vec2(1, 0) && y == glm::vec2(0, 1) && t == glm::vec2(0); }
    bool AxisAligned() const { return x.y == 0.0f && y.x == 0.0f; }
    // The inverse; a collapsed map (a zero scale) inverts as if its scale were tiny, so a hit test
    // on it simply misses.
    UiAffine Inverse() const {
        float det = Determinant();
        if (std::abs(det) < 1e-12f) det = det < 0.0f ? -1e-12f : 1e-12f;
        const float inv = 1.0f / det;
        UiAffine r;
        r.x = glm::vec2(y.y, -x.y) * inv;
        r.y = glm::vec2(-y.x, x.x) * inv;
        r.t = -(r.x * t.x + r.y * t.y);
        return r;
    }
    // The axis-aligned bounds of a rectangle after the map.
    UiRect Bounds(const UiRect& r) const {
        const glm::vec2 a = Apply(r.min), b = Apply({r.max.x, r.min.y}), c = Apply(r.max),
                        d = Apply({r.min.x, r.max.y});
        return {glm::min(glm::min(a, b), glm::min(c, d)), glm::max(glm::max(a, b), glm::max(c, d))};
    }
    static UiAffine Scale(float s) { return {{s, 0.0f}, {0.0f, s}, {0.0f, 0.0f}}; }
    // Scale then rotate (counter-clockwise degrees) about `pivot`.
    static UiAffine AboutPivot(const glm::vec2& pivot, const glm::vec2& scale, float degrees) {
        const float r = degrees * 0.017453292519943295f;
        const float c = std::cos(r), s = std::sin(r);
        UiAffine m{{c * scale.x, s * scale.x}, {-s * scale.y, c * scale.y}, {0.0f, 0.0f}};
        m.t = pivot - m.ApplyVector(pivot);
        return m;
    }
};

} // namespace Engine
