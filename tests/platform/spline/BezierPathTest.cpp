/*
 * Checks Bezier paths against answers worked out another way: straight lines with known results, a
 * cubic evaluated directly from the knots, a dense polyline and a brute-force search. A path is
 * built from knots, or from points that get smooth handles first. Its queries take a normalized
 * time from 0 to 1 that runs evenly with distance, not with the curve parameter. The fixture
 * rebuilds one awkward path before each of its tests; the rest use straight lines, smoothed points
 * and inputs with little or no length.
 */
#include "platform/spline/BezierPath.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using Engine::BezierKnot;
using Engine::BezierPath;

// The tolerance bounds the distance between the two points, not each component. A tolerance of 0
// demands an exact match, and a NaN component fails.
void ExpectVecNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(glm::length(actual - expected), 0.0f, tolerance)
        << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected (" << expected.x
        << ", " << expected.y << ", " << expected.z << ")";
}

// Plain Bezier evaluation from the knots, independent of the path's tables.
glm::vec3 RawBezier(const std::vector<BezierKnot>& knots, std::size_t segment, float u) {
    // Handles are offsets from their own knot, not absolute points. In the first segment of
    // CurvedPath, p1 is (0, 0, 0) + (0, 0, 9) and p2 is (10, 0, 10) + (-1, 0, 0) = (9, 0, 10).
    const glm::vec3 p0 = knots[segment].position;
    const glm::vec3 p1 = p0 + knots[segment].tangentOut;
    const glm::vec3 p3 = knots[segment + 1].position;
    const glm::vec3 p2 = p3 + knots[segment + 1].tangentIn;
    const float v = 1.0f - u;
    return v * v * v * p0 + 3.0f * v * v * u * p1 + 3.0f * v * u * u * p2 + u * u * u * p3;
}

// Sums 20000 chords per segment, in double so that tiny lengths are not lost as the total grows.
// The bound s + 1 < size avoids unsigned wrap on an empty list, so fewer than two knots give 0.
double RawLength(const std::vector<BezierKnot>& knots) {
    double length = 0.0;
    for (std::size_t s = 0; s + 1 < knots.size(); ++s) {
        glm::vec3 previous = RawBezier(knots, s, 0.0f);
        for (int i = 1; i <= 20000; ++i) {
            const glm::vec3 p = RawBezier(knots, s, static_cast<float>(i) / 20000.0f);
            length += glm::length(p - previous);
            previous = p;
        }
    }
    return length;
}

struct StraightCase {
    glm::vec3 start, delta;
};

TEST(BezierPathStraight, PointTangentAndRotationAlongTheLine) {
    const StraightCase cases[] = {
        {{0, 0, 0}, {0, 0, 10}}, {{1, 2, 3}, {10, 0, 0}}, {{0, 0, 0}, {-3, 0, -4}}, {{5, 0, 5}, {3, 4, 0}}};
    for (const StraightCase& c : cases) {
        // Three evenly spaced points: smooth handles must still give a uniformly timed line.
        const glm::vec3 points[] = {c.start, c.start + c.delta * 0.5f, c.start + c.delta};
        const BezierPath path = BezierPath::FromPoints(points);
        const glm::vec3 direction = glm::normalize(c.delta);
        EXPECT_NEAR(path.Length(), glm::length(c.delta), 1e-4f);
        for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
            ExpectVecNear(path.GetPoint(t), c.start + c.delta * t, 1e-4f);
            ExpectVecNear(path.GetTangent(t), direction, 1e-5f);
            const glm::quat q = path.GetRotation(t);
            ExpectVecNear(q * glm::vec3(0, 0, 1), direction, 1e-5f);
            // Local X stays level and local Y keeps an upward part, which rules out an upside-down
            // result too. On the climbing line the direction is (0.6, 0.8, 0), leaving the up axis
            // a y of 0.6.
            EXPECT_NEAR((q * glm::vec3(1, 0, 0)).y, 0.0f, 1e-5f); // no roll
            EXPECT_GT((q * glm::vec3(0, 1, 0)).y, 0.0f);
        }
    }
    // Facing +Z is the identity orientation.
    const glm::vec3 alongZ[] = {{0, 0, 0}, {0, 0, 10}};
    const glm::quat q = BezierPath::FromPoints(alongZ).GetRotation(0.3f);
    // A quaternion and its negation are the same rotation, so w may come out as 1 or -1.
    EXPECT_NEAR(std::abs(q.w), 1.0f, 1e-6f);
}

TEST(BezierPathStraight, TimesOutsideTheRangeAreClamped) {
    const glm::vec3 points[] = {{0, 0, 0}, {0, 0, 10}};
    const BezierPath path = BezierPath::FromPoints(points);
    ExpectVecNear(path.GetPoint(-1.0f), {0, 0, 0}, 1e-6f);
    ExpectVecNear(path.GetPoint(2.0f), {0, 0, 10}, 1e-6f);
    // NaN must read as the start. It fails every ordered comparison, so a clamp built from plain
    // comparisons could pass it on.
    ExpectVecNear(path.GetPoint(std::nanf("")), {0, 0, 0}, 1e-6f);
    EXPECT_EQ(path.GetTimeAtDistance(-3.0f), 0.0f);
    EXPECT_EQ(path.GetTimeAtDistance(30.0f), 1.0f);
    EXPECT_FLOAT_EQ(path.GetTimeAtDistance(2.5f), 0.25f);
    EXPECT_FLOAT_EQ(path.GetDistanceAtTime(0.25f), 2.5f);
}

// A path whose Bezier parameter runs very unevenly: long handles next to short ones, a sharp
// corner (zero handles) and a climb.
class CurvedPath : public ::testing::Test {
protected:
    void SetUp() override {
        // Each entry is position, incoming handle, outgoing handle. Tests below rely on these
        // values, such as the +Z start tangent, so changing a knot can change their expected
        // results.
        knots = {
            {{0, 0, 0}, {0, 0, 0}, {0, 0, 9}},
            {{10, 0, 10}, {-1, 0, 0}, {0.3f, 0, 0}},
            {{12, 3, 25}, {0, 0, -8}, {0, 0, 0}}, // corner: zero outgoing handle
            {{0, 1, 30}, {6, 0, 0}, {-2, 0, 2}},
            {{-8, 0, 45}, {0, 0, 0}, {0, 0, 0}}, // arrives on a zero handle
        };
        path = BezierPath(knots);
    }
    std::vector<BezierKnot> knots;
    BezierPath path;
};

TEST_F(CurvedPath, LengthMatchesADensePolyline) {
    EXPECT_NEAR(path.Length(), RawLength(knots), 1e-3 * RawLength(knots));
}

TEST_F(CurvedPath, EqualTimeStepsCoverEqualDistances) {
    // A walker at constant speed: each time step must cover the same stretch of curve. The stretch
    // is measured along the curve with a fine polyline, so the chord shortcut does not hide errors.
    constexpr int kSteps = 120;
    const float expected = path.Length() / kSteps;
    for (int i = 0; i < kSteps; ++i) {
        const float t0 = static_cast<float>(i) / kSteps;
        const float t1 = static_cast<float>(i + 1) / kSteps;
        float arc = 0.0f;
        glm::vec3 previous = path.GetPoint(t0);
        for (int k = 1; k <= 128; ++k) {
            const glm::vec3 p = path.GetPoint(t0 + (t1 - t0) * static_cast<float>(k) / 128.0f);
            arc += glm::length(p - previous);
            previous = p;
        }
        // The step's sub-chords must add up to 1/120 of the length within 0.3 percent; the assert
        // stops at the first bad step instead of reporting up to 120.
        ASSERT_NEAR(arc, expected, 0.003f * expected) << "step " << i;
    }
}

TEST_F(CurvedPath, PassesThroughEveryKnot) {
    ExpectVecNear(path.GetPoint(0.0f), knots.front().position, 1e-5f);
    ExpectVecNear(path.GetPoint(1.0f), knots.back().position, 1e-4f);
    for (const BezierKnot& knot : knots) {
        const Engine::PathPoint found = path.FindNearestPoint(knot.position);
        ExpectVecNear(found.position, knot.position, 1e-3f);
    }
}

TEST_F(CurvedPath, TangentFollowsTheCurveEvenWhereAHandleIsZero) {
    // The first knot has no incoming handle and the path ends on a zero handle: the tangent there
    // comes from where the curve actually goes.
    ExpectVecNear(path.GetTangent(0.0f), {0, 0, 1}, 1e-5f);
    // The last incoming handle is zero, so the curve's derivative vanishes at its end and the
    // direction comes from the control point before it: from (-2, 1, 32) to (-8, 0, 45), which is
    // (-6, -1, 13) before normalizing.
    const glm::vec3 lastHandle = knots[3].position + knots[3].tangentOut;
    ExpectVecNear(path.GetTangent(1.0f), glm::normalize(knots[4].position - lastHandle), 1e-4f);
    // Everywhere the tangent agrees with a finite difference of positions.
    for (int i = 1; i < 200; ++i) {
        // Times run from 0.005 to 0.995, so the 1e-4 offsets on both sides stay inside the path
        // and are not clamped.
        const float t = static_cast<float>(i) / 200.0f;
        const glm::vec3 difference = glm::normalize(path.GetPoint(t + 1e-4f) - path.GetPoint(t - 1e-4f));
        const glm::vec3 tangent = path.GetTangent(t);
        ASSERT_NEAR(glm::length(tangent), 1.0f, 1e-5f);
        // A dot of 0.98 allows about 11 degrees. The direction jumps at the corner knot, so a
        // sample within 1e-4 of it would compare one side's tangent with a blend of both.
        ASSERT_GT(glm::dot(tangent, difference), 0.98f) << "t " << t;
    }
}

TEST_F(CurvedPath, NearestPointOnThePathFindsItsOwnTime) {
    for (float t : {0.02f, 0.1f, 0.37f, 0.5f, 0.66f, 0.83f, 0.97f}) {
        const glm::vec3 p = path.GetPoint(t);
        const Engine::PathPoint found = path.FindNearestPoint(p, 100.0f);
        EXPECT_NEAR(found.time, t, 2e-4f);
        ExpectVecNear(found.position, p, 5e-3f);
        EXPECT_FLOAT_EQ(path.FindNearestTime(p), found.time);
    }
}

TEST_F(CurvedPath, NearestPointBesideThePath) {
    // Half a unit to the side (well inside every bend's radius) comes back to the same time.
    for (float t : {0.1f, 0.3f, 0.5f, 0.9f}) {
        // Crossing with world up gives a level direction square to the path, so the point at t is
        // the foot of the offset. A vertical tangent would leave nothing to normalize.
        const glm::vec3 side = glm::normalize(glm::cross(path.GetTangent(t), glm::vec3(0, 1, 0)));
        const Engine::PathPoint found = path.FindNearestPoint(path.GetPoint(t) + side * 0.5f);
        EXPECT_NEAR(found.time, t, 1e-3f);
        EXPECT_NEAR(glm::length(found.position - (path.GetPoint(t) + side * 0.5f)), 0.5f, 1e-3f);
    }
}

TEST_F(CurvedPath, PositionsBeyondTheEndsFindTheEnds) {
    // The start tangent is +Z, so this is (0, 1, -3). The lift of 1 is square to the tangent and
    // leaves the start as the nearest point.
    const glm::vec3 beforeStart = path.GetPoint(0.0f) - path.GetTangent(0.0f) * 3.0f + glm::vec3(0, 1, 0);
    const glm::vec3 afterEnd = path.GetPoint(1.0f) + path.GetTangent(1.0f) * 3.0f;
    for (float accuracy : {3.0f, 7.0f, 100.0f, 333.0f}) {
        const Engine::PathPoint start = path.FindNearestPoint(beforeStart, accuracy);
        // The comparison is exact: at each accuracy the search has to return the end itself, not a
        // time that merely comes close.
        EXPECT_EQ(start.time, 0.0f) << accuracy;
        ExpectVecNear(start.position, knots.front().position, 1e-5f);
        const Engine::PathPoint end = path.FindNearestPoint(afterEnd, accuracy);
        EXPECT_EQ(end.time, 1.0f) << accuracy;
        ExpectVecNear(end.position, knots.back().position, 1e-4f);
    }
}

TEST_F(CurvedPath, NearestPointIsAsGoodAsABruteForceSearch) {
    std::vector<glm::vec3> dense;
    for (int i = 0; i <= 40000; ++i)
        dense.push_back(path.GetPoint(static_cast<float>(i) / 40000.0f));
    std::mt19937 random(7);
    std::uniform_real_distribution<float> offset(-3.0f, 3.0f);
    std::uniform_real_distribution<float> along(0.0f, 1.0f);
    for (int i = 0; i < 200; ++i) {
        const glm::vec3 position =
            path.GetPoint(along(random)) + glm::vec3(offset(random), offset(random), offset(random));
        float best = INFINITY;
        for (const glm::vec3& p : dense)
            best = std::min(best, glm::length(p - position));
        const Engine::PathPoint found = path.FindNearestPoint(position, 100.0f);
        // The bound is one-sided because the search may beat the 40001 sampled points; only a
        // result more than 1e-3 farther away fails.
        ASSERT_LE(glm::length(found.position - position), best + 1e-3f) << "sample " << i;
        ExpectVecNear(found.position, path.GetPoint(found.time), 1e-5f);
    }
}

TEST_F(CurvedPath, AccuracyIsKeptInARange) {
    const glm::vec3 position(3, 0, 12);
    // Zero and negative values would ask for no search steps, NaN slips past ordinary comparisons,
    // and 1e30 does not fit a 64-bit integer.
    for (float accuracy : {0.0f, -5.0f, std::nanf(""), 1e30f}) {
        const Engine::PathPoint found = path.FindNearestPoint(position, accuracy);
        EXPECT_TRUE(found.time >= 0.0f && found.time <= 1.0f) << accuracy;
        EXPECT_TRUE(std::isfinite(found.position.x)) << accuracy;
    }
}

TEST_F(CurvedPath, OriginTransformAppliesToEveryQuery) {
    // A point is scaled by 2 first, then turned 90 degrees about Y, then shifted. The local point
    // (1, 0, 0) goes to (2, 0, 0), (0, 0, -2) and finally (5, 1, -4).
    const glm::mat4 origin = glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(5, 1, -2)),
                                                    glm::radians(90.0f), glm::vec3(0, 1, 0)),
                                        glm::vec3(2.0f));
    BezierPath moved(knots, origin);
    EXPECT_NEAR(moved.Length(), 2.0f * path.Length(), 1e-3f * path.Length());
    // The 3x3 part drops the translation, which must not affect directions. It still holds the
    // scale of 2, hence the normalize below; a uniform scale does not skew the direction.
    const glm::mat3 turn(origin);
    for (float t : {0.0f, 0.4f, 1.0f}) {
        ExpectVecNear(moved.GetPoint(t), glm::vec3(origin * glm::vec4(path.GetPoint(t), 1.0f)), 1e-3f);
        ExpectVecNear(moved.GetTangent(t), glm::normalize(turn * path.GetTangent(t)), 1e-4f);
    }
    const glm::vec3 world = moved.GetPoint(0.6f);
    EXPECT_NEAR(moved.FindNearestTime(world), 0.6f, 2e-4f);

    // Moving the owner shifts the path and keeps its length; scaling it rescales the table.
    const float length = moved.Length();
    // The translate acts before the origin's own scale and turn, so 10 local units lift the path
    // by 20 in the world and the first knot lands on (5, 21, -2).
    moved.SetOrigin(glm::translate(origin, glm::vec3(0, 10, 0)));
    EXPECT_FLOAT_EQ(moved.Length(), length);
    ExpectVecNear(moved.GetPoint(0.0f), glm::vec3(origin * glm::vec4(0, 10, 0, 1)), 1e-4f);
    // SetOrigin replaces the previous origin rather than adding to it, so the identity brings back
    // the untransformed path.
    moved.SetOrigin(glm::mat4(1.0f));
    EXPECT_NEAR(moved.Length(), path.Length(), 1e-4f);
    ExpectVecNear(moved.GetPoint(0.3f), path.GetPoint(0.3f), 1e-5f);
}

TEST(BezierPathSmooth, HandlesAreContinuousThroughInteriorPoints) {
    const std::vector<glm::vec3> points = {{0, 0, 0}, {4, 0, 6}, {4, 0, 7}, {-5, 2, 20}, {0, 0, 40}};
    const std::vector<BezierKnot> knots = BezierPath::SmoothKnots(points);
    ASSERT_EQ(knots.size(), points.size());
    for (std::size_t i = 0; i < knots.size(); ++i) {
        ExpectVecNear(knots[i].position, points[i], 0.0f);
        if (i == 0 || i + 1 == knots.size()) continue;
        // Opposite handles on one line (no kink), each a third of its own chord (no overshoot).
        EXPECT_NEAR(glm::dot(glm::normalize(knots[i].tangentIn), glm::normalize(knots[i].tangentOut)), -1.0f,
                    1e-5f);
        // The uneven spacing shows that each side follows its own chord: at point 1 the handles
        // are about 7.21 / 3 = 2.40 in and 1 / 3 = 0.33 out.
        EXPECT_NEAR(glm::length(knots[i].tangentIn), glm::length(points[i] - points[i - 1]) / 3.0f, 1e-5f);
        EXPECT_NEAR(glm::length(knots[i].tangentOut), glm::length(points[i + 1] - points[i]) / 3.0f, 1e-5f);
        const glm::vec3 across = glm::normalize(points[i + 1] - points[i - 1]);
        ExpectVecNear(glm::normalize(knots[i].tangentOut), across, 1e-5f);
    }
    // End handles aim at the only neighbour.
    ExpectVecNear(knots.front().tangentOut, (points[1] - points[0]) / 3.0f, 1e-5f);
    ExpectVecNear(knots.back().tangentIn, (points[3] - points[4]) / 3.0f, 1e-5f);

    const BezierPath path = BezierPath::FromPoints(points);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const float t = path.FindNearestTime(points[i], 1000.0f);
        EXPECT_GT(glm::dot(path.GetTangent(t - 1e-4f), path.GetTangent(t + 1e-4f)), 0.999f) << "knot " << i;
    }
}

TEST(BezierPathDegenerate, EmptySinglePointAndDoubledPoints) {
    const glm::mat4 origin = glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3));
    BezierPath empty;
    empty.SetOrigin(origin);
    EXPECT_EQ(empty.Length(), 0.0f);
    // With no knots the path answers with the origin's translation, and the direction falls back
    // to +Z.
    ExpectVecNear(empty.GetPoint(0.5f), {1, 2, 3}, 0.0f);
    ExpectVecNear(empty.GetTangent(0.5f), {0, 0, 1}, 1e-6f);
    EXPECT_EQ(empty.FindNearestTime({9, 9, 9}), 0.0f);

    const glm::vec3 one[] = {{4, 0, 4}};
    const BezierPath single = BezierPath::FromPoints(one, origin);
    EXPECT_EQ(single.SegmentCount(), 0u);
    ExpectVecNear(single.GetPoint(0.7f), {5, 2, 7}, 0.0f);
    EXPECT_EQ(single.FindNearestPoint({0, 0, 0}).time, 0.0f);

    const glm::vec3 same[] = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
    const BezierPath collapsed = BezierPath::FromPoints(same);
    // Every chord is zero here, and normalizing a zero vector gives NaN, so the tangent and
    // rotation need a fallback.
    EXPECT_EQ(collapsed.Length(), 0.0f);
    ExpectVecNear(collapsed.GetTangent(0.5f), {0, 0, 1}, 1e-6f);
    const glm::quat q = collapsed.GetRotation(0.5f);
    EXPECT_TRUE(std::isfinite(q.w) && std::isfinite(q.x));

    // A doubled point in the middle is stepped over: the path stays continuous with a valid
    // tangent at every time.
    const glm::vec3 doubled[] = {{0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {5, 0, 10}};
    const BezierPath kinked = BezierPath::FromPoints(doubled);
    glm::vec3 previous = kinked.GetPoint(0.0f);
    for (int i = 1; i <= 400; ++i) {
        const float t = static_cast<float>(i) / 400.0f;
        const glm::vec3 p = kinked.GetPoint(t);
        // Equal steps, except a chord that cuts the 45 degree corner where the doubled point was.
        const float step = glm::length(p - previous);
        ASSERT_LE(step, 1.02f * kinked.Length() / 400.0f) << "t " << t;
        // The two straight runs meet at 45 degrees. A step split evenly by the corner has a chord
        // of cos(22.5 degrees) = 0.924 of its length, so 0.9 admits it, while a stall at the
        // doubled point still fails.
        ASSERT_GE(step, 0.9f * kinked.Length() / 400.0f) << "t " << t;
        ASSERT_NEAR(glm::length(kinked.GetTangent(t)), 1.0f, 1e-5f);
        previous = p;
    }
}

} // namespace
