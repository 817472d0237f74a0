#include "platform/spline/BezierPath.h"

#include "platform/core/Smoothing.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

namespace Engine {

namespace {
constexpr float kTinySquared = 1e-12f;

float ClampTime(float t) {
    if (!(t > 0.0f)) return 0.0f; // also catches NaN
    return t > 1.0f ? 1.0f : t;
}

glm::vec3 Transform(const glm::mat4& m, const glm::vec3& p) {
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

glm::vec3 OriginForward(const glm::mat4& origin) {
    const glm::vec3 forward(origin[2]);
    return glm::dot(forward, forward) > kTinySquared ? glm::normalize(forward) : glm::vec3(0.0f, 0.0f, 1.0f);
}
} // namespace

BezierPath::BezierPath(std::vector<BezierKnot> knots, const glm::mat4& origin)
    : _knots(std::move(knots)), _origin(origin) {
    RebuildWorld();
    RebuildTable();
}

BezierPath BezierPath::FromPoints(std::span<const glm::vec3> points, const glm::mat4& origin) {
    return BezierPath(SmoothKnots(points), origin);
}

std::vector<BezierKnot> BezierPath::SmoothKnots(std::span<const glm::vec3> points) {
    std::vector<BezierKnot> knots(points.size());
    const std::size_t count = points.size();
    for (std::size_t i = 0; i < count; ++i) {
        BezierKnot& knot = knots[i];
        knot.position = points[i];
        if (count < 2) continue;
        const glm::vec3& previous = points[i == 0 ? 0 : i - 1];
        const glm::vec3& next = points[i + 1 == count ? i : i + 1];
        const glm::vec3 across = next - previous;
        if (glm::dot(across, across) <= kTinySquared) continue; // doubled point: leave it sharp
        const glm::vec3 direction = glm::normalize(across);
        knot.tangentIn = -direction * (glm::length(points[i] - previous) / 3.0f);
        knot.tangentOut = direction * (glm::length(next - points[i]) / 3.0f);
    }
    return knots;
}

void BezierPath::SetKnots(std::vector<BezierKnot> knots) {
    _knots = std::move(knots);
    RebuildWorld();
    RebuildTable();
}

void BezierPath::SetOrigin(const glm::mat4& origin) {
    if (origin == _origin) return;
    // Only a change of rotation, scale or shear changes the lengths.
    bool sameShape = true;
    for (int column = 0; column < 3; ++column)
        if (origin[column] != _origin[column]) sameShape = false;
    _origin = origin;
    RebuildWorld();
    if (!sameShape) RebuildTable();
}

void BezierPath::RebuildWorld() {
    const std::size_t segments = SegmentCount();
    _controls.resize(_knots.empty() ? 0 : segments * 3 + 1);
    if (_knots.empty()) return;
    _controls[0] = Transform(_origin, _knots[0].position);
    for (std::size_t s = 0; s < segments; ++s) {
        const BezierKnot& from = _knots[s];
        const BezierKnot& to = _knots[s + 1];
        _controls[s * 3 + 1] = Transform(_origin, from.position + from.tangentOut);
        _controls[s * 3 + 2] = Transform(_origin, to.position + to.tangentIn);
        _controls[s * 3 + 3] = Transform(_origin, to.position);
    }
}

void BezierPath::RebuildTable() {
    const std::size_t segments = SegmentCount();
    _distances.resize(_knots.empty() ? 0 : segments * kSamplesPerSegment + 1);
    _length = 0.0f;
    if (_distances.empty()) return;
    _distances[0] = 0.0f;

    constexpr float kStep = 1.0f / kSamplesPerSegment;
    double total = 0.0; // summed in double so that long paths keep their precision
    std::size_t entry = 1;
    for (std::size_t s = 0; s < segments; ++s) {
        for (int k = 0; k < kSamplesPerSegment; ++k) {
            total += ArcLength(s, static_cast<float>(k) * kStep, static_cast<float>(k + 1) * kStep);
            _distances[entry++] = static_cast<float>(total);
        }
    }
    _length = _distances.back();
}

float BezierPath::ArcLength(std::size_t segment, float from, float to) const {
    // Three-point Gauss-Legendre: exact for polynomials up to degree five, far beyond what a
    // sub-interval of the table needs.
    constexpr float kNode = 0.7745966692f; // sqrt(3/5)
    const float half = 0.5f * (to - from);
    const float mid = 0.5f * (to + from);
    const float sum = 5.0f * glm::length(Derivative({segment, mid - half * kNode})) +
                      8.0f * glm::length(Derivative({segment, mid})) +
                      5.0f * glm::length(Derivative({segment, mid + half * kNode}));
    return sum / 9.0f * half;
}

BezierPath::CurveParam BezierPath::Locate(float t) const {
    if (!(_length > 0.0f)) return {};
    const float distance = ClampTime(t) * _length;
    std::size_t index;
    float fraction;
    if (distance < _length) {
        // Last entry not beyond the distance: the interval that starts there has a length, so
        // stretches of zero length (doubled knots) are stepped over.
        index = static_cast<std::size_t>(std::upper_bound(_distances.begin(), _distances.end(), distance) -
                                         _distances.begin()) -
                1;
        const float span = _distances[index + 1] - _distances[index];
        fraction = (distance - _distances[index]) / span;
    } else {
        // The end of the last interval that has a length.
        index = static_cast<std::size_t>(std::lower_bound(_distances.begin(), _distances.end(), _length) -
                                         _distances.begin()) -
                1;
        fraction = 1.0f;
    }
    const std::size_t segment = index / kSamplesPerSegment;
    constexpr float kStep = 1.0f / kSamplesPerSegment;
    const float u0 = static_cast<float>(index % kSamplesPerSegment) * kStep;
    CurveParam p{segment, std::min(u0 + fraction * kStep, 1.0f)};
    if (fraction > 0.0f && fraction < 1.0f) {
        // The speed along a sub-interval is not constant, so a linear guess can be off by a
        // percent where the handles are very uneven: one Newton step on the arc length fixes that.
        const float reached = _distances[index] + ArcLength(segment, u0, p.u);
        const float speed = glm::length(Derivative(p));
        if (speed > 0.0f)
            p.u = std::clamp(p.u - (reached - distance) / speed, u0, std::min(u0 + kStep, 1.0f));
    }
    return p;
}

glm::vec3 BezierPath::Evaluate(CurveParam p) const {
    if (_controls.empty()) return glm::vec3(_origin[3]);
    if (_controls.size() == 1) return _controls[0];
    const glm::vec3* c = &_controls[p.segment * 3];
    const float u = p.u;
    const float v = 1.0f - u;
    return v * v * v * c[0] + 3.0f * v * v * u * c[1] + 3.0f * v * u * u * c[2] + u * u * u * c[3];
}

glm::vec3 BezierPath::Derivative(CurveParam p) const {
    if (_controls.size() < 2) return glm::vec3(0.0f);
    const glm::vec3* c = &_controls[p.segment * 3];
    const float u = p.u;
    const float v = 1.0f - u;
    return 3.0f * (v * v * (c[1] - c[0]) + 2.0f * v * u * (c[2] - c[1]) + u * u * (c[3] - c[2]));
}

glm::vec3 BezierPath::TangentAt(CurveParam p) const {
    glm::vec3 direction = Derivative(p);
    if (glm::dot(direction, direction) > kTinySquared) return glm::normalize(direction);
    if (_controls.size() < 2) return OriginForward(_origin);

    // A zero handle stops the derivative at an end of the segment; the curve still moves, along
    // the second derivative (leaving the start) or against it (arriving at the end).
    const glm::vec3* c = &_controls[p.segment * 3];
    const float u = p.u;
    const glm::vec3 second =
        6.0f * ((1.0f - u) * (c[2] - 2.0f * c[1] + c[0]) + u * (c[3] - 2.0f * c[2] + c[1]));
    direction = u < 1.0f ? second : -second;
    if (glm::dot(direction, direction) > kTinySquared) return glm::normalize(direction);
    direction = c[3] - c[0];
    if (glm::dot(direction, direction) > kTinySquared) return glm::normalize(direction);
    return OriginForward(_origin);
}

glm::vec3 BezierPath::GetPoint(float t) const {
    return Evaluate(Locate(t));
}

glm::vec3 BezierPath::GetTangent(float t) const {
    return TangentAt(Locate(t));
}

glm::quat BezierPath::GetRotation(float t) const {
    return LookRotation(GetTangent(t));
}

float BezierPath::GetTimeAtDistance(float distance) const {
    if (!(_length > 0.0f)) return 0.0f;
    return ClampTime(distance / _length);
}

float BezierPath::GetDistanceAtTime(float t) const {
    return ClampTime(t) * _length;
}

PathPoint BezierPath::FindNearestPoint(const glm::vec3& position, float accuracy) const {
    if (!(_length > 0.0f)) return {GetPoint(0.0f), 0.0f};
    if (!(accuracy >= 1.0f)) accuracy = 1.0f;
    if (accuracy > 100000.0f) accuracy = 100000.0f;
    const int samples = static_cast<int>(std::lround(accuracy));
    const float step = 1.0f / static_cast<float>(samples);
    // Division rather than i * step, so that the last sample is exactly time 1.
    auto sampleTime = [samples](int i) { return static_cast<float>(i) / static_cast<float>(samples); };

    auto distanceSquared = [&](float t) {
        const glm::vec3 offset = GetPoint(t) - position;
        return glm::dot(offset, offset);
    };

    // Coarse pass: keep the nearest few samples that are local minima. Where a path bends back
    // near itself, the basin of the true nearest point can hold a slightly worse sample than
    // another basin, so each close contender is refined, not only the best sample.
    constexpr int kBasins = 4;
    struct Basin {
        int sample = -1;
        float distance = 0.0f; // squared
    };
    Basin basins[kBasins];
    auto offer = [&](int sample, float distance) {
        int slot = kBasins;
        while (slot > 0 && (basins[slot - 1].sample < 0 || distance < basins[slot - 1].distance))
            --slot;
        if (slot == kBasins) return;
        for (int k = kBasins - 1; k > slot; --k)
            basins[k] = basins[k - 1];
        basins[slot] = {sample, distance};
    };
    // The samples run forward along the table, so a cursor replaces the per-sample search; the
    // linear lookup is plenty to pick the basins, which are then measured exactly.
    std::size_t cursor = 0;
    const std::size_t lastInterval = _distances.size() - 2;
    auto coarseDistanceSquared = [&](int sample) {
        const float distance = sampleTime(sample) * _length;
        while (cursor < lastInterval && _distances[cursor + 1] <= distance)
            ++cursor;
        const float span = _distances[cursor + 1] - _distances[cursor];
        const float fraction =
            span > 0.0f ? std::clamp((distance - _distances[cursor]) / span, 0.0f, 1.0f) : 1.0f;
        const float u = (static_cast<float>(cursor % kSamplesPerSegment) + fraction) / kSamplesPerSegment;
        const glm::vec3 offset = Evaluate({cursor / kSamplesPerSegment, std::min(u, 1.0f)}) - position;
        return glm::dot(offset, offset);
    };
    float before = INFINITY;
    float current = coarseDistanceSquared(0);
    for (int i = 0; i <= samples; ++i) {
        const float after = i < samples ? coarseDistanceSquared(i + 1) : INFINITY;
        if (current <= before && current < after) offer(i, current);
        before = current;
        current = after;
    }
    if (basins[0].sample < 0) return {GetPoint(0.0f), 0.0f}; // only with a NaN position
    for (Basin& basin : basins)
        if (basin.sample >= 0) basin.distance = distanceSquared(sampleTime(basin.sample));

    // A basin's own minimum lies at most one sample spacing (along the curve) below its sample.
    const float spacing = step * _length;
    float nearest = basins[0].distance;
    for (const Basin& basin : basins)
        if (basin.sample >= 0) nearest = std::min(nearest, basin.distance);
    const float reach = std::sqrt(nearest) + spacing;
    float bestTime = 0.0f;
    float bestDistance = INFINITY;
    for (const Basin& basin : basins) {
        if (basin.sample < 0 || std::sqrt(basin.distance) > reach) continue;
        float time = sampleTime(basin.sample);
        float distance = basin.distance;

        // Golden-section search between the sample's neighbours. It never lands exactly on an
        // end of its bracket, so the sample itself stays the answer when it is nearer: positions
        // beyond an end of the path find exactly time 0 or 1.
        constexpr float kInvPhi = 0.6180339887f;
        float a = ClampTime(sampleTime(basin.sample - 1));
        float b = ClampTime(sampleTime(basin.sample + 1));
        float c = b - kInvPhi * (b - a);
        float d = a + kInvPhi * (b - a);
        float fc = distanceSquared(c);
        float fd = distanceSquared(d);
        for (int iteration = 0; iteration < 64 && b - a > 1e-7f && (b - a) * _length > 1e-5f; ++iteration) {
            if (fc < fd) {
                b = d;
                d = c;
                fd = fc;
                c = b - kInvPhi * (b - a);
                fc = distanceSquared(c);
            } else {
                a = c;
                c = d;
                fc = fd;
                d = a + kInvPhi * (b - a);
                fd = distanceSquared(d);
            }
        }
        if (std::min(fc, fd) < distance) {
            time = fc < fd ? c : d;
            distance = std::min(fc, fd);
        }
        if (distance < bestDistance) {
            bestDistance = distance;
            bestTime = time;
        }
    }
    return {GetPoint(bestTime), bestTime};
}

} // namespace Engine
