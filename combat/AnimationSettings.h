#pragma once
#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Morvane {

// A designer curve over normalised time: 0 at the start, 1 at the end, normally running from 0 to
// 1 (it may overshoot). No curve reads as the straight line.
using AnimationCurve = std::function<float(float)>;

inline float Evaluate(const AnimationCurve& curve, float t) {
    return curve ? curve(t) : t;
}

// A colour animation as designers describe it (the hit flash, the start-delay flash).
struct ColorAnimationSettings {
    float Duration = 0.5f;
    glm::vec4 From{1.0f};
    glm::vec4 To{1.0f};
    Morvane::AnimationCurve AnimationCurve;
};

// A scale (or position) animation as designers describe it (the hit pop).
struct Vector3AnimationSettings {
    float Duration = 0.2f;
    glm::vec3 From{1.0f};
    glm::vec3 To{1.0f};
    Morvane::AnimationCurve AnimationCurve;
};

} // namespace Morvane
