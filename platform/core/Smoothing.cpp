#include "platform/core/Smoothing.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace Engine {

namespace {
// Below this the spring constant would blow up; the value then simply lands on the target.
constexpr float kMinSmoothTime = 0.0001f;

// exp(-x) for the spring decay, by the fast polynomial of Game Programming Gems 4 (ch. 1.10); it is
// accurate to well under a percent for the step sizes a game uses.
float Decay(float x) {
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

// A negative or NaN speed limit means "do not move" rather than an inverted clamp range.
float MaxChange(float maxSpeed, float smoothTime) {
    const float maxChange = maxSpeed * smoothTime;
    return maxChange >= 0.0f ? maxChange : 0.0f;
}
} // namespace

float Clamp01(float value) {
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Repeat(float value, float length) {
    const float wrapped = value - std::floor(value / length) * length;
    // Rounding can land exactly on `length` for tiny negative values.
    return wrapped >= length ? 0.0f : std::max(wrapped, 0.0f);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    const glm::vec3 delta = target - current;
    const float distance = glm::length(delta);
    if (distance <= maxDelta || distance == 0.0f) return target;
    return current + delta * (maxDelta / distance);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega * deltaTime);

    // Pull toward a target no farther than maxSpeed * smoothTime: that caps the steady speed.
    const float maxChange = MaxChange(maxSpeed, smoothTime);
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float pulledTarget = current - change;

    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = pulledTarget + (change + temp) * decay;

    // The polynomial decay and a large step can carry the value past the target: stop on it.
    if ((target - current) * (output - target) > 0.0f) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega * deltaTime);

    glm::vec3 change = current - target;
    const float maxChange = MaxChange(maxSpeed, smoothTime);
    const float distance = glm::length(change);
    if (distance > maxChange) change *= maxChange / distance;
    const glm::vec3 pulledTarget = current - change;

    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = pulledTarget + (change + temp) * decay;

    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = glm::vec3(0.0f);
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime,
                      maxSpeed);
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float forwardLength = glm::length(forward);
    if (!(forwardLength > 1e-20f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 f = forward / forwardLength;

    glm::vec3 right = glm::cross(up, f);
    float rightLength = glm::length(right);
    if (!(rightLength > 1e-6f)) {
        // Looking straight along `up`: use the up the object would have after pitching toward it
        // from the horizontal, a direction perpendicular to `up` leaning away from `forward`.
        const glm::vec3 upUnit = glm::length(up) > 0.0f ? glm::normalize(up) : glm::vec3(0.0f, 1.0f, 0.0f);
        const glm::vec3 base =
            std::abs(upUnit.z) < 0.9f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
        const glm::vec3 perpendicular = glm::normalize(base - upUnit * glm::dot(base, upUnit));
        const glm::vec3 pitchedUp = glm::dot(f, upUnit) > 0.0f ? -perpendicular : perpendicular;
        right = glm::cross(pitchedUp, f);
        rightLength = glm::length(right);
    }
    right /= rightLength;
    const glm::vec3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

} // namespace Engine
