/*
 * Tests the float, vector, angle and quaternion helpers by the properties their results must keep,
 * with exact values where those can be worked out by hand. The damping tests call the function
 * repeatedly, feeding back both the value and the velocity it updates, and check every step as
 * well as the final rest. A table covers awkward scalar inputs, and the vector and angle forms are
 * then checked for staying on the line and taking the shorter way round. The remaining tests cover
 * clamping and interpolation, and the basis built by LookRotation.
 */
#include "platform/core/Smoothing.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>

namespace {

using Engine::DeltaAngle;
using Engine::SmoothDamp;
using Engine::SmoothDampAngle;

constexpr float kInf = std::numeric_limits<float>::infinity();

struct DampCase {
    // Also becomes the generated test's name suffix, so GoogleTest needs it unique and made of
    // letters and digits.
    const char* name;
    float from, to, velocity, smoothTime, deltaTime, maxSpeed;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DampCase& c, std::ostream* os) {
    *os << c.name;
}

class SmoothDampTable : public ::testing::TestWithParam<DampCase> {};

// Steps long enough for any of the cases to settle.
int StepsFor(const DampCase& c) {
    // Twelve smooth times, with a floor of 0.05 s so that a zero smooth time still gets 0.6 s.
    // "Up" gives 3.6 s, about 216 steps plus the spare ten.
    float seconds = 12.0f * std::max(c.smoothTime, 0.05f);
    // Under a speed limit the travel time dominates: "SpeedLimited" needs 1000 / 5 = 200 s, taken
    // here as 220 s.
    if (std::isfinite(c.maxSpeed)) seconds += 1.1f * std::abs(c.to - c.from) / c.maxSpeed;
    // The ten extra steps matter when one step outlasts the settling time: "HugeStep" has 1.2 s to
    // cover in steps of 3 s, which rounds up to a single step.
    return static_cast<int>(std::ceil(seconds / c.deltaTime)) + 10;
}

TEST_P(SmoothDampTable, SettlesOnTargetWithoutPassingIt) {
    const DampCase c = GetParam();
    // Multiplying by the sign lets one inequality serve both directions. For "Down", at x = 3 the
    // remainder is (-4 - 3) * -1 = 7, still short of the target. Zero marks a start on the target,
    // where there is no side to stay on.
    const float side = c.to > c.from ? 1.0f : (c.to < c.from ? -1.0f : 0.0f);
    float x = c.from;
    float v = c.velocity;
    float previous = x;
    const int steps = StepsFor(c);
    for (int i = 0; i < steps; ++i) {
        // The velocity is state carried from call to call, updated in place; resetting it would
        // restart the motion at each step.
        x = SmoothDamp(x, c.to, v, c.smoothTime, c.deltaTime, c.maxSpeed);
        ASSERT_TRUE(std::isfinite(x) && std::isfinite(v)) << "step " << i;
        // Never beyond the target, seen from where the value started.
        if (side != 0.0f) {
            ASSERT_GE((c.to - x) * side, 0.0f) << "passed the target at step " << i;
        }
        // Starting at rest, a critically damped value only ever moves toward the target.
        if (c.velocity == 0.0f) {
            ASSERT_GE((x - previous) * side, 0.0f) << "moved backwards at step " << i;
        }
        previous = x;
    }
    // Tolerances grow with the distance but never drop below those for a distance of 1: "Up" must
    // end within 0.01 of its target, "SpeedLimited" within 1.
    const float scale = std::max(1.0f, std::abs(c.to - c.from));
    EXPECT_NEAR(x, c.to, 1e-3f * scale);
    EXPECT_NEAR(v, 0.0f, 1e-2f * scale);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SmoothDampTable,
    ::testing::Values(DampCase{"Up", 0.0f, 10.0f, 0.0f, 0.3f, 1.0f / 60.0f, kInf},
                      DampCase{"Down", 10.0f, -4.0f, 0.0f, 0.3f, 1.0f / 60.0f, kInf},
                      DampCase{"StepLongerThanSmoothTime", 0.0f, 10.0f, 0.0f, 0.3f, 0.5f, kInf},
                      DampCase{"HugeStep", 0.0f, 10.0f, 0.0f, 0.1f, 3.0f, kInf},
                      DampCase{"FastTowardTarget", 0.0f, 10.0f, 80.0f, 0.3f, 1.0f / 60.0f, kInf},
                      DampCase{"MovingAway", 0.0f, 10.0f, -20.0f, 0.3f, 1.0f / 60.0f, kInf},
                      DampCase{"ZeroSmoothTime", 0.0f, 10.0f, 0.0f, 0.0f, 1.0f / 60.0f, kInf},
                      DampCase{"SlowSmoothing", 5.0f, 6.0f, 0.0f, 2.0f, 1.0f / 30.0f, kInf},
                      DampCase{"SpeedLimited", 0.0f, 1000.0f, 0.0f, 0.2f, 1.0f / 30.0f, 5.0f},
                      DampCase{"AlreadyThereButMoving", -5.0f, -5.0f, 3.0f, 0.2f, 1.0f / 60.0f, kInf}),
    [](const ::testing::TestParamInfo<DampCase>& info) { return std::string(info.param.name); });

TEST(SmoothDamp, SpeedLimitCapsTheCruisingSpeed) {
    // The discrete step cruises a little under the limit (about 3% at 60 fps), never over it.
    float x = 0.0f;
    float v = 0.0f;
    const float dt = 1.0f / 60.0f;
    float fastest = 0.0f;
    // The target stays far out of reach, since 10 s at the limit covers at most 80 of the 1000, so
    // slowing down near it cannot affect the measurement.
    for (int i = 0; i < 600; ++i) { // 10 s toward a target 1000 away at 8 per second
        const float before = x;
        x = SmoothDamp(x, 1000.0f, v, 0.25f, dt, 8.0f);
        // Speed is taken from the distance really moved, not from the reported velocity, which is
        // checked separately below.
        fastest = std::max(fastest, (x - before) / dt);
    }
    EXPECT_LE(fastest, 8.0f);
    EXPECT_GT(v, 8.0f * 0.95f);
    // Full speed throughout would give 80; the 7% allowance covers speeding up from rest and the
    // slightly slower cruise.
    EXPECT_GT(x, 80.0f * 0.93f);
}

TEST(SmoothDamp, PausedFrameChangesNothing) {
    // A zero frame time (time scale 0) must neither move the value nor poison the velocity.
    for (float current : {3.0f, 7.0f}) {
        // The second value of `current` is the target itself, so arriving must not clear the
        // velocity on a paused frame either. Comparisons are exact because nothing may change at
        // all.
        float v = 2.5f;
        EXPECT_EQ(SmoothDamp(current, 7.0f, v, 0.3f, 0.0f), current);
        EXPECT_EQ(v, 2.5f);
        glm::vec3 v3(1.0f, 2.0f, 3.0f);
        const glm::vec3 p(current);
        EXPECT_EQ(SmoothDamp(p, glm::vec3(7.0f), v3, 0.3f, 0.0f), p);
        EXPECT_EQ(v3, glm::vec3(1.0f, 2.0f, 3.0f));
    }
}

TEST(SmoothDamp, VectorFollowsTheScalarAlongTheLine) {
    const glm::vec3 from(1.0f, 2.0f, -3.0f);
    const glm::vec3 to(4.0f, -2.0f, 9.0f); // 13 away
    // The scalar run covers the same 13 units as a plain distance, and the unit direction turns it
    // back into a point to compare with.
    const glm::vec3 direction = glm::normalize(to - from);
    const float distance = glm::length(to - from);
    // With a limit of 6 the cap must apply to the length of the motion. Capping each axis on its
    // own would bend the path off the line.
    for (float maxSpeed : {kInf, 6.0f}) {
        glm::vec3 p = from;
        glm::vec3 v(0.0f);
        float s = 0.0f;
        float sv = 0.0f;
        for (int i = 0; i < 400; ++i) {
            p = SmoothDamp(p, to, v, 0.4f, 1.0f / 60.0f, maxSpeed);
            s = SmoothDamp(s, distance, sv, 0.4f, 1.0f / 60.0f, maxSpeed);
            const glm::vec3 expected = from + direction * s;
            ASSERT_NEAR(glm::length(p - expected), 0.0f, 1e-3f) << "step " << i << " maxSpeed " << maxSpeed;
            // Negative while the point is on the near side of the plane through the target at
            // right angles to the path, and zero on it.
            ASSERT_LE(glm::dot(to - from, p - to), 0.0f) << "passed the target at step " << i;
        }
        EXPECT_NEAR(glm::length(p - to), 0.0f, 1e-3f);
    }
}

TEST(SmoothDamp, VectorStopsOnTargetInsteadOfFlyingPast) {
    // Arriving fast with a long frame, the raw spring step would end far beyond the target.
    glm::vec3 v(0.0f, 0.0f, 1000.0f);
    const glm::vec3 to(0.0f, 0.0f, 10.0f);
    // At 1000 per second a 0.1 s frame could cover 100 units with only 10 to go. The result must
    // be exactly the target, with the velocity cleared so that the next frame does not carry it
    // past.
    EXPECT_EQ(SmoothDamp(glm::vec3(0.0f), to, v, 0.3f, 0.1f), to);
    EXPECT_EQ(v, glm::vec3(0.0f));
}

struct AngleCase {
    float current, target, delta;
};

// Results lie above -180 and up to 180, so an exact half turn counts as positive whichever way it
// is written. Full turns drop out: 725 is 5 degrees, hence -5 to reach 0.
TEST(DeltaAngle, ShortestSignedDifference) {
    const AngleCase cases[] = {
        {350.0f, 10.0f, 20.0f},  {10.0f, 350.0f, -20.0f}, {0.0f, 180.0f, 180.0f},
        {0.0f, -180.0f, 180.0f}, {725.0f, 0.0f, -5.0f},   {-90.0f, 90.0f, 180.0f},
        {30.0f, 30.0f, 0.0f},    {0.0f, 181.0f, -179.0f}, {-1e-7f, 0.0f, 0.0f},
    };
    for (const AngleCase& c : cases)
        EXPECT_NEAR(DeltaAngle(c.current, c.target), c.delta, 1e-4f) << c.current << " -> " << c.target;
}

TEST(SmoothDampAngle, TakesTheShorterWayAcrossTheWrap) {
    struct Case {
        float from, to, end; // `end` is the unwrapped value the smoothing settles on
    };
    const Case cases[] = {{350.0f, 10.0f, 370.0f},
                          {10.0f, 350.0f, -10.0f},
                          {-170.0f, 170.0f, -190.0f},
                          {90.0f, 45.0f, 45.0f},
                          {720.0f, 10.0f, 730.0f}};
    // The value is not wrapped on the way: from 350 to 10 it climbs through 360 to 370, and from
    // 720, the same heading as 0, it goes to 730.
    for (const Case& c : cases) {
        const float side = c.end > c.from ? 1.0f : -1.0f;
        float a = c.from;
        float v = 0.0f;
        for (int i = 0; i < 300; ++i) {
            const float before = a;
            a = SmoothDampAngle(a, c.to, v, 0.3f, 1.0f / 60.0f);
            ASSERT_GE((a - before) * side, 0.0f) << c.from << " -> " << c.to << " turned the long way";
            ASSERT_GE((c.end - a) * side, 0.0f) << c.from << " -> " << c.to << " passed the target";
        }
        EXPECT_NEAR(a, c.end, 1e-2f) << c.from << " -> " << c.to;
        EXPECT_NEAR(DeltaAngle(a, c.to), 0.0f, 1e-2f);
    }
}

TEST(ScalarHelpers, ClampAndStepTowards) {
    EXPECT_EQ(Engine::Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Engine::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Engine::Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    // The fraction is clamped to 1, so it does not extrapolate to 8.
    EXPECT_EQ(Engine::Lerp(2.0f, 4.0f, 3.0f), 4.0f);
    EXPECT_EQ(Engine::InverseLerp(0.0f, 5.0f, 0.4f), 0.4f / 5.0f);
    EXPECT_EQ(Engine::InverseLerp(0.0f, 5.0f, 9.0f), 1.0f);
    // A range running downwards works too: (4 - 5) / (0 - 5) = 0.2.
    EXPECT_EQ(Engine::InverseLerp(5.0f, 0.0f, 4.0f), 0.2f);
    EXPECT_EQ(Engine::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f); // no division by zero
    // The speed rule after a hit: inverse-lerp of lerp gives the clamped percentage back.
    EXPECT_FLOAT_EQ(Engine::InverseLerp(0.0f, 5.0f, Engine::Lerp(0.0f, 5.0f, 0.4f)), 0.4f);

    EXPECT_EQ(Engine::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Engine::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    // Only 1 remains, less than the step of 3, so it lands on the target.
    EXPECT_EQ(Engine::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    // The distance is 5, so a step of 2.5 goes halfway.
    EXPECT_EQ(Engine::MoveTowards(glm::vec3(0.0f), glm::vec3(0.0f, 3.0f, 4.0f), 2.5f),
              glm::vec3(0.0f, 1.5f, 2.0f));
    // Already there with no step to take: there is no direction to normalise, and the point must
    // come back unchanged.
    EXPECT_EQ(Engine::MoveTowards(glm::vec3(1.0f), glm::vec3(1.0f), 0.0f), glm::vec3(1.0f));
    EXPECT_EQ(Engine::Repeat(370.0f, 360.0f), 10.0f);
    // Negative input wraps up into the range, where std::fmod would return -30.
    EXPECT_EQ(Engine::Repeat(-30.0f, 360.0f), 330.0f);
}

// Orthonormal, right-handed basis that the quaternion describes.
void ExpectBasis(const glm::quat& q, const glm::vec3& forward) {
    const glm::vec3 x = q * glm::vec3(1, 0, 0);
    const glm::vec3 y = q * glm::vec3(0, 1, 0);
    const glm::vec3 z = q * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::length(z - glm::normalize(forward)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(x, y), 0.0f, 1e-5f);
    // A mirrored basis would pass the checks above but give -z here.
    EXPECT_NEAR(glm::length(glm::cross(x, y) - z), 0.0f, 1e-5f);
}

TEST(LookRotation, FacesForwardWithUpKeptVertical) {
    const glm::quat identity = Engine::LookRotation(glm::vec3(0, 0, 1));
    // q and -q are the same rotation, so only the size of w tells whether this is the identity.
    EXPECT_NEAR(std::abs(identity.w), 1.0f, 1e-6f);

    // The directions are not all unit length, so the function has to normalise them itself.
    for (const glm::vec3 forward :
         {glm::vec3(1, 0, 0), glm::vec3(0, 0, -2), glm::vec3(3, 4, 1), glm::vec3(-1, -5, 2)}) {
        const glm::quat q = Engine::LookRotation(forward);
        ExpectBasis(q, forward);
        // No roll: the side axis stays horizontal and the up axis leans upward.
        EXPECT_NEAR((q * glm::vec3(1, 0, 0)).y, 0.0f, 1e-5f);
        EXPECT_GT((q * glm::vec3(0, 1, 0)).y, 0.0f);
        // Local +X is cross(up, forward): facing +Z it is +X.
        EXPECT_NEAR(
            glm::length(q * glm::vec3(1, 0, 0) - glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward))),
            0.0f, 1e-5f);
    }
}

TEST(LookRotation, StraightUpOrDownPitchesWithoutRoll) {
    // Looking along the up axis makes cross(up, forward) zero, leaving no side axis to derive. The
    // expected answer keeps +X as the side and tips the up axis to -Z, or to +Z when looking down.
    const glm::quat up = Engine::LookRotation(glm::vec3(0, 5, 0));
    ExpectBasis(up, glm::vec3(0, 1, 0));
    EXPECT_NEAR(glm::length(up * glm::vec3(1, 0, 0) - glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(up * glm::vec3(0, 1, 0) - glm::vec3(0, 0, -1)), 0.0f, 1e-5f);

    const glm::quat down = Engine::LookRotation(glm::vec3(0, -1, 0));
    ExpectBasis(down, glm::vec3(0, -1, 0));
    EXPECT_NEAR(glm::length(down * glm::vec3(0, 1, 0) - glm::vec3(0, 0, 1)), 0.0f, 1e-5f);

    // A zero direction yields the identity instead of the NaN that normalising it would produce.
    const glm::quat none = Engine::LookRotation(glm::vec3(0.0f));
    EXPECT_NEAR(std::abs(none.w), 1.0f, 1e-6f);
}

} // namespace
