/*
 * Turns a sprite's shapes into one triangle mesh with a colour per vertex. Each shape first
 * becomes a closed counter-clockwise polygon, which is then filled with triangles or stroked with
 * bands along its edge. Both append to the same mesh, so their indices are offset by the vertices
 * already there. The winding matters throughout, since the outward normals and the ear test rely
 * on it. The finished mesh is cached in the sprite and built again only after the cache is
 * cleared.
 */
#include "platform/ui/VectorSprite.h"

#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// The segment count grows with the radius, within the given limits. A circle of radius 50 passes
// in 45, so ceil(31.5) gives 32 segments.
int ArcSegments(float radius, int least, int most) {
    return std::clamp(static_cast<int>(std::ceil(radius * 0.7f)), least, most);
}

// Both ends are included, so an arc adds segments + 1 points; segments must not be zero, as it is
// the divisor.
void AddArc(std::vector<glm::vec2>& out, glm::vec2 c, float r, float from, float to, int segments) {
    for (int i = 0; i <= segments; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        out.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a));
    }
}

std::vector<glm::vec2> Circle(glm::vec2 c, float r) {
    std::vector<glm::vec2> out;
    const int n = ArcSegments(r * 0.9f, 16, 72);
    // Stops short of the full turn: the polygon closes itself, and a repeated first point would
    // make an edge of no length.
    for (int i = 0; i < n; ++i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(n);
        out.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a));
    }
    return out;
}

glm::vec2 Cubic(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, float t) {
    const float u = 1.0f - t;
    return u * u * u * a + 3.0f * u * u * t * b + 3.0f * u * t * t * c + t * t * t * d;
}

// The right-hand side of an edge, which is the outside of a counter-clockwise polygon with y up: a
// bottom edge running (1, 0) gives (0, -1).
glm::vec2 Perp(glm::vec2 v) {
    return {v.y, -v.x};
}

// Per-vertex outward normals of a counter-clockwise polygon, lengthened at corners (mitred, with a
// limit) so an offset edge stays parallel to its side.
std::vector<glm::vec2> Normals(const std::vector<glm::vec2>& p) {
    const std::size_t n = p.size();
    std::vector<glm::vec2> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
        glm::vec2 e0 = b - a, e1 = c - b;
        const float l0 = glm::length(e0), l1 = glm::length(e1);
        // An edge of no length borrows its neighbour's direction, so a doubled point, as where two
        // corner arcs meet, still gets a usable normal.
        e0 = l0 > 1e-6f ? e0 / l0 : e1 / std::max(l1, 1e-6f);
        e1 = l1 > 1e-6f ? e1 / l1 : e0;
        const glm::vec2 n0 = Perp(e0), n1 = Perp(e1);
        glm::vec2 m = n0 + n1;
        const float lm = glm::length(m);
        m = lm > 1e-6f ? m / lm : n0;
        // Dividing by the cosine of half the turn keeps the offset edge at its full distance: at a
        // square corner the cosine is 0.707 and the normal 1.41 long. The floor of 0.35 caps the
        // length at about 2.86 on sharp corners.
        out[i] = m / std::max(glm::dot(m, n0), 0.35f);
    }
    return out;
}

bool PointInTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const auto cross = [](glm::vec2 u, glm::vec2 v) { return u.x * v.y - u.y * v.x; };
    const float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
    // Points on an edge count as inside. The signs hold only for a counter-clockwise triangle,
    // which Triangulate ensures by testing the corner's turn first.
    return d1 >= 0.0f && d2 >= 0.0f && d3 >= 0.0f;
}

bool Convex(const std::vector<glm::vec2>& p) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
        const glm::vec2 u = b - a, v = c - b;
        if (u.x * v.y - u.y * v.x < -1e-6f) return false;
    }
    return true;
}

// Triangles of a simple counter-clockwise polygon, as index triples into it.
void Triangulate(const std::vector<glm::vec2>& p, std::vector<std::uint32_t>& out) {
    const std::size_t n = p.size();
    if (n < 3) return;
    if (Convex(p)) {
        // A fan from corner 0: five corners give (0, 1, 2), (0, 2, 3) and (0, 3, 4).
        for (std::uint32_t i = 1; i + 1 < n; ++i) {
            out.push_back(0);
            out.push_back(i);
            out.push_back(i + 1);
        }
        return;
    }
    std::vector<std::uint32_t> left(n);
    for (std::uint32_t i = 0; i < n; ++i)
        left[i] = i;
    std::size_t guard = 0;
    // Ear clipping: each pass finds a convex corner whose triangle holds none of the other
    // remaining corners, emits that triangle and drops the corner, until three are left. The
    // entries of left are indices into p, so they stay valid as corners go.
    while (left.size() > 3 && guard++ < n * n) {
        bool cut = false;
        for (std::size_t i = 0; i < left.size(); ++i) {
            const std::uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                                ic = left[(i + 1) % left.size()];
            const glm::vec2 a = p[ia], b = p[ib], c = p[ic];
            const glm::vec2 u = b - a, v = c - b;
            if (u.x * v.y - u.y * v.x <= 1e-7f) continue; // reflex or flat: not an ear
            bool inside = false;
            for (std::uint32_t k : left)
                if (k != ia && k != ib && k != ic && PointInTriangle(p[k], a, b, c)) {
                    inside = true;
                    break;
                }
            if (inside) continue;
            out.push_back(ia);
            out.push_back(ib);
            out.push_back(ic);
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
            break;
        }
        if (!cut) break; // not simple: leave the rest out rather than loop
    }
    if (left.size() == 3) {
        out.push_back(left[0]);
        out.push_back(left[1]);
        out.push_back(left[2]);
    }
}

glm::vec4 GradientAt(const SpriteShape& shape, const UiRect& bounds, glm::vec2 p, const glm::vec4& from,
                     bool gradient) {
    if (!gradient || !shape.gradientTo) return from;
    const float a = shape.gradientAngle * kTau / 360.0f;
    const glm::vec2 dir(std::cos(a), std::sin(a));
    const glm::vec2 half = bounds.Size() * 0.5f;
    // Half the box's reach along the gradient, so t runs from 0 at one side to 1 at the other. In
    // a box 40 high at 90 degrees the extent is 20, and a point 10 above the centre gets 10 / 40 +
    // 0.5 = 0.75. A box with no reach takes the middle colour.
    const float extent = std::abs(dir.x) * half.x + std::abs(dir.y) * half.y;
    const float t = extent > 1e-6f ? glm::dot(p - bounds.Center(), dir) / (2.0f * extent) + 0.5f : 0.5f;
    return glm::mix(from, *shape.gradientTo, std::clamp(t, 0.0f, 1.0f));
}

UiRect BoundsOf(const std::vector<glm::vec2>& p) {
    // An empty polygon gives a zero rectangle instead of reading p[0].
    UiRect r{p.empty() ? glm::vec2(0) : p[0], p.empty() ? glm::vec2(0) : p[0]};
    for (const glm::vec2& q : p) {
        r.min = glm::min(r.min, q);
        r.max = glm::max(r.max, q);
    }
    return r;
}

// A band between two offsets of a closed polygon, with a colour on each side.
void Band(SpriteMesh& mesh, const std::vector<glm::vec2>& p, const std::vector<glm::vec2>& normals,
          float inner, float outer, glm::vec4 innerColor, glm::vec4 outerColor, bool innerSoft,
          bool outerSoft) {
    const std::size_t n = p.size();
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    // Corners are stored in pairs, inner at base + 2i and outer right after it, and the index loop
    // below relies on that. A soft side also gets an extrude direction pointing away from the
    // band.
    for (std::size_t i = 0; i < n; ++i) {
        mesh.vertices.push_back(
            {p[i] + normals[i] * inner, innerColor, innerSoft ? -normals[i] : glm::vec2(0.0f)});
        mesh.vertices.push_back(
            {p[i] + normals[i] * outer, outerColor, outerSoft ? normals[i] : glm::vec2(0.0f)});
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t j = (i + 1) % static_cast<std::uint32_t>(n);
        const std::uint32_t a = base + 2 * i, b = a + 1, c = base + 2 * j, d = c + 1;
        mesh.indices.insert(mesh.indices.end(), {a, b, d, a, d, c});
    }
}
} // namespace

namespace SpriteGeometry {

// Shoelace sum: positive for a counter-clockwise polygon, negative for a clockwise one, zero for
// an empty one.
float SignedArea(const std::vector<glm::vec2>& p) {
    float area = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const glm::vec2 a = p[i], b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

std::vector<glm::vec2> Outline(const SpriteShape& s) {
    std::vector<glm::vec2> out;
    switch (s.kind) {
    case SpriteShape::Kind::RoundedRect: {
        const glm::vec2 size = s.rect.Size();
        // A radius over half the shorter side is cut down, so 30 on a 200 by 40 rectangle becomes
        // 20 and the short sides turn into half circles.
        const float r = std::clamp(s.radius, 0.0f, std::min(size.x, size.y) * 0.5f);
        if (r <= 0.0f) {
            out = {s.rect.min, {s.rect.max.x, s.rect.min.y}, s.rect.max, {s.rect.min.x, s.rect.max.y}};
            break;
        }
        const int seg = ArcSegments(r * 0.4f, 3, 16);
        const float q = kTau / 4.0f;
        // The arcs run counter-clockwise from the bottom right corner; the straight sides come
        // from joining one arc's end to the next one's start.
        AddArc(out, {s.rect.max.x - r, s.rect.min.y + r}, r, -q, 0.0f, seg);
        AddArc(out, {s.rect.max.x - r, s.rect.max.y - r}, r, 0.0f, q, seg);
        AddArc(out, {s.rect.min.x + r, s.rect.max.y - r}, r, q, 2.0f * q, seg);
        AddArc(out, {s.rect.min.x + r, s.rect.min.y + r}, r, 2.0f * q, 3.0f * q, seg);
        break;
    }
    case SpriteShape::Kind::Circle:
    case SpriteShape::Kind::Ring:
        // A ring yields only the circle at its radius here; Mesh calls again with other radii for
        // the centre line and the inner edge.
        out = Circle(s.center, s.radius);
        break;
    case SpriteShape::Kind::Polygon:
        out = s.path;
        break;
    case SpriteShape::Kind::Star: {
        const int n = std::max(s.points, 2);
        const float start = (90.0f + s.rotation) * kTau / 360.0f;
        // Outer and inner corners alternate, so five points make ten corners 36 degrees apart,
        // beginning with an outer one.
        for (int i = 0; i < 2 * n; ++i) {
            const float a = start + kTau * static_cast<float>(i) / static_cast<float>(2 * n);
            const float r = i % 2 == 0 ? s.radius : s.inner;
            out.emplace_back(s.center.x + r * std::cos(a), s.center.y + r * std::sin(a));
        }
        break;
    }
    case SpriteShape::Kind::Path: {
        if (s.path.empty()) break;
        out.push_back(s.path[0]);
        // Each curve takes three points and starts where the last one ended; leftover points too
        // few for a curve are ignored.
        for (std::size_t i = 1; i + 2 < s.path.size(); i += 3) {
            const glm::vec2 a = out.back();
            for (int k = 1; k <= 16; ++k)
                out.push_back(
                    Cubic(a, s.path[i], s.path[i + 1], s.path[i + 2], static_cast<float>(k) / 16.0f));
        }
        // A path that returns to its start would hold the first point twice, so the copy is
        // dropped.
        if (out.size() > 1 && glm::distance(out.front(), out.back()) < 1e-4f) out.pop_back();
        break;
    }
    }
    // Clockwise input is turned round here; otherwise Normals would point inward and Triangulate
    // would take convex corners for reflex ones.
    if (SignedArea(out) < 0.0f) std::reverse(out.begin(), out.end());
    return out;
}

void Fill(SpriteMesh& mesh, const std::vector<glm::vec2>& polygon, const SpriteShape& shape,
          const glm::vec4& color, bool gradient, float feather) {
    if (polygon.size() < 3) return;
    const UiRect bounds = BoundsOf(polygon);
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const glm::vec2& p : polygon)
        mesh.vertices.push_back({p, GradientAt(shape, bounds, p, color, gradient), glm::vec2(0.0f)});
    std::vector<std::uint32_t> triangles;
    Triangulate(polygon, triangles);
    for (std::uint32_t i : triangles)
        mesh.indices.push_back(base + i);
    if (feather <= 0.0f) return;
    // The soft edge: a one-pixel band fading out beyond the shape.
    const std::vector<glm::vec2> normals = Normals(polygon);
    const auto fringe = static_cast<std::uint32_t>(mesh.vertices.size());
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        // The fringe starts on the polygon's own corners with their colour at zero alpha, so only
        // transparency changes across it; extrude gives it its width when drawn.
        glm::vec4 c = mesh.vertices[base + i].color;
        c.a = 0.0f;
        mesh.vertices.push_back({polygon[i], c, normals[i]});
    }
    const auto n = static_cast<std::uint32_t>(polygon.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t j = (i + 1) % n;
        mesh.indices.insert(mesh.indices.end(),
                            {base + i, fringe + i, fringe + j, base + i, fringe + j, base + j});
    }
}

void Stroke(SpriteMesh& mesh, const std::vector<glm::vec2>& polygon, const glm::vec4& color, float width) {
    if (polygon.size() < 2 || width <= 0.0f || color.a <= 0.0f) return;
    const std::vector<glm::vec2> normals = Normals(polygon);
    glm::vec4 clear = color;
    clear.a = 0.0f;
    const float h = width * 0.5f;
    // One solid band, then a band of no width on either side that extrude widens when drawn. A
    // width of 4 reaches 2 units each way from the polygon.
    Band(mesh, polygon, normals, -h, h, color, color, false, false);
    Band(mesh, polygon, normals, -h, -h, clear, color, true, false);
    Band(mesh, polygon, normals, h, h, color, clear, false, true);
}

} // namespace SpriteGeometry

void SpriteMesh::Pack() {
    packed.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        packed[i] = PackColor(vertices[i].color);
}

const SpriteMesh& VectorSprite::Mesh() const {
    // Later edits to shapes show only after Invalidate, which also destroys the mesh that earlier
    // returned references point to.
    if (_mesh) return *_mesh;
    _mesh.emplace();
    SpriteMesh& mesh = *_mesh;
    using namespace SpriteGeometry;
    // Shadows go under every shape.
    for (const SpriteShape& shape : shapes) {
        if (shape.shadow.a <= 0.0f) continue;
        std::vector<glm::vec2> outline = Outline(shape);
        for (glm::vec2& p : outline)
            p += shape.shadowOffset;
        if (shape.kind == SpriteShape::Kind::Ring) {
            Stroke(mesh, outline, shape.shadow, std::max(shape.radius - shape.inner, 0.0f));
            continue;
        }
        Fill(mesh, outline, shape, shape.shadow, false, 1.0f);
    }
    for (const SpriteShape& shape : shapes) {
        const std::vector<glm::vec2> outline = Outline(shape);
        if (shape.kind == SpriteShape::Kind::Ring) {
            // A ring is a band between its two radii.
            SpriteShape mid = shape;
            // Radii 50 and 30 give a centre line at 40 stroked 20 wide, covering 30 to 50. An
            // inner radius as large as the outer gives width 0 and no stroke.
            mid.radius = (shape.radius + shape.inner) * 0.5f;
            const std::vector<glm::vec2> centre = Outline(mid);
            Stroke(mesh, centre, shape.fill, std::max(shape.radius - shape.inner, 0.0f));
            if (shape.outlineWidth > 0.0f) {
                Stroke(mesh, outline, shape.outline, shape.outlineWidth);
                SpriteShape in = shape;
                in.radius = shape.inner;
                Stroke(mesh, Outline(in), shape.outline, shape.outlineWidth);
            }
            continue;
        }
        // A transparent fill still has to be drawn when the gradient ends in a visible colour.
        if (shape.fill.a > 0.0f || (shape.gradientTo && shape.gradientTo->a > 0.0f))
            Fill(mesh, outline, shape, shape.fill, true, 1.0f);
        if (shape.outlineWidth > 0.0f) Stroke(mesh, outline, shape.outline, shape.outlineWidth);
    }
    // Comes last, since packed must match the finished vertex list one for one.
    mesh.Pack();
    return mesh;
}

} // namespace Engine
