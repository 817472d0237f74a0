#pragma once
#include <cstddef>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace Engine {

// One knot of a path, in the path's local space. The handles are offsets from `position`:
// `tangentIn` shapes the curve arriving at the knot, `tangentOut` the curve leaving it. A zero
// handle makes that end of the segment start straight toward the next control point.
struct BezierKnot {
    glm::vec3 position{0.0f};
    glm::vec3 tangentIn{0.0f};
    glm::vec3 tangentOut{0.0f};
};

// A point found on a path and its normalised time there.
struct PathPoint {
    glm::vec3 position{0.0f};
    float time = 0.0f;
};

// An open path of cubic Bezier segments, one between each pair of consecutive knots. Every query
// takes a normalised time 0..1 measured by arc length over the whole path, so a walker that
// advances its time at a constant rate moves at a constant speed however the handles are spread.
// The knots are local to an origin transform set by the path's owner; every query answers in world
// space. The arc-length table is built when the knots or the origin's shape change, so queries
// never allocate. A path with no knots answers the origin's position, and one whose knots all
// coincide answers its only point with time 0.
class BezierPath {
public:
    BezierPath() = default;
    explicit BezierPath(std::vector<BezierKnot> knots, const glm::mat4& origin = glm::mat4(1.0f));

    // A path that passes through `points` with smooth handles (see SmoothKnots).
    static BezierPath FromPoints(std::span<const glm::vec3> points,
                                 const glm::mat4& origin = glm::mat4(1.0f));
    // Knots through `points` with Catmull-Rom directions: each knot's handles point along the line
    // from its previous to its next point (the end knots along their only neighbour), and each
    // handle is a third of the distance to the neighbour on its side, which keeps unevenly spaced
    // points from overshooting. Evenly spaced points on a line give a uniformly timed line.
    static std::vector<BezierKnot> SmoothKnots(std::span<const glm::vec3> points);

    void SetKnots(std::vector<BezierKnot> knots);
    void SetPoints(std::span<const glm::vec3> points) { SetKnots(SmoothKnots(points)); }
    const std::vector<BezierKnot>& Knots() const { return _knots; }
    std::size_t SegmentCount() const { return _knots.size() < 2 ? 0 : _knots.size() - 1; }

    // The owner's world transform. Moving it only shifts the cached curve; rotating or scaling it
    // rebuilds the arc-length table (no allocation: the table keeps its size).
    void SetOrigin(const glm::mat4& origin);
    const glm::mat4& Origin() const { return _origin; }

    // World length of the path.
    float Length() const { return _length; }

    // Times outside 0..1 are clamped (NaN reads as 0).
    glm::vec3 GetPoint(float t) const;
    // Unit direction of travel; where a zero handle leaves the curve without a derivative, the
    // direction the curve actually moves in.
    glm::vec3 GetTangent(float t) const;
    // Orientation facing along the tangent (local +Z) with local +Y as close to world +Y as
    // possible.
    glm::quat GetRotation(float t) const;

    // Normalised time at `distance` world units from the start (clamped to the path) and back.
    float GetTimeAtDistance(float distance) const;
    float GetDistanceAtTime(float t) const;

    // The point of the path nearest to `position`: the path is sampled at `accuracy` + 1 evenly
    // spaced times, then the best sample's neighbourhood is narrowed down. `accuracy` is clamped
    // to 1..100000. Positions beyond an end of the path find that end with time exactly 0 or 1.
    PathPoint FindNearestPoint(const glm::vec3& position, float accuracy = 100.0f) const;
    float FindNearestTime(const glm::vec3& position, float accuracy = 100.0f) const {
        return FindNearestPoint(position, accuracy).time;
    }

    // Arc-length table resolution: sub-intervals per segment.
    static constexpr int kSamplesPerSegment = 32;

private:
    struct CurveParam {
        std::size_t segment = 0;
        float u = 0.0f; // Bezier parameter within the segment
    };

    void RebuildWorld();
    void RebuildTable();
    CurveParam Locate(float t) const;
    float ArcLength(std::size_t segment, float from, float to) const;
    glm::vec3 Evaluate(CurveParam p) const;
    glm::vec3 Derivative(CurveParam p) const;
    glm::vec3 TangentAt(CurveParam p) const;

    std::vector<BezierKnot> _knots;
    glm::mat4 _origin{1.0f};
    // World control points, 3 per segment plus the last knot: P0 C0 C1 P1 C2 C3 P2 ...
    std::vector<glm::vec3> _controls;
    // Cumulative world distance at each table entry; entry i is segment i / S at u = (i % S) / S.
    std::vector<float> _distances;
    float _length = 0.0f;
};

} // namespace Engine
