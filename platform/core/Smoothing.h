#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <limits>

namespace Engine {

// Small scalar helpers that glm does not offer in this form. Lerp and InverseLerp clamp, the way
// gameplay code uses them ("how far along, 0..1").
float Clamp01(float value);
float Lerp(float a, float b, float t);            // t clamped to 0..1
float InverseLerp(float a, float b, float value); // clamped to 0..1; 0 when a == b
// value wrapped into [0, length); length must be positive.
float Repeat(float value, float length);
// Shortest signed difference from angle `current` to angle `target` in degrees, in (-180, 180].
float DeltaAngle(float current, float target);

// Steps `current` toward `target` by at most `maxDelta`, never past it.
float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);

// Critically damped smoothing toward a (possibly moving) target: a spring-damper step that reaches
// the target in roughly `smoothTime` seconds and never passes it. `velocity` is the caller's state
// and must be kept between calls (start it at zero). `maxSpeed` caps how far ahead the spring is
// allowed to pull, so toward a far target the value cruises at just under `maxSpeed` (the discrete
// step lags it by a few percent at 30-60 fps). A step with a frame time of zero or less leaves both
// the value and the velocity unchanged (a paused game).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity());

// SmoothDamp for angles in degrees: heads for the target the shorter way round. The result is not
// wrapped (from 350 toward 10 it rises through 360 to 370), which keeps it continuous from frame
// to frame; angles that differ by whole turns describe the same orientation.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = std::numeric_limits<float>::infinity());

// Orientation whose local +Z is `forward` and whose local +Y is as close to `up` as possible; local
// +X is cross(up, forward). Identity faces +Z. A forward along `up` pitches the object the way a
// rotation about its X axis would (up then leans away from the forward it came from); a zero
// forward gives identity.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));

} // namespace Engine
