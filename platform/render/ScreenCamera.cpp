/*
 * Converts between world space and pixels for a perspective camera and builds the matching view
 * and projection matrices. The setters bring their input into range first, so the conversions can
 * divide by the screen size and take the rotation's conjugate as its inverse. Both directions
 * scale by the tangent of the half field of view, times the aspect ratio horizontally.
 */
#include "platform/render/ScreenCamera.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

namespace Engine {

namespace {
// Depths closer to the camera plane than this are treated as this far, so a projection never
// divides by zero.
constexpr float kMinDepth = 1e-6f;

float TanHalfFov(float degrees) {
    return std::tan(glm::radians(degrees) * 0.5f);
}
} // namespace

// Conjugating inverts only a unit quaternion, so the length is divided out here; a zero quaternion
// becomes the identity instead of dividing by zero.
void ScreenCamera::SetRotation(const glm::quat& rotation) {
    const float length = glm::length(rotation);
    _rotation = length > 0.0f ? rotation / length : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void ScreenCamera::SetFieldOfView(float degrees) {
    // The negated comparison also catches NaN, which ends up at 0.01.
    if (!(degrees >= 0.01f)) degrees = 0.01f;
    _fieldOfView = std::min(degrees, 179.0f);
}

void ScreenCamera::SetClipPlanes(float nearClip, float farClip) {
    _nearClip = nearClip >= 1e-5f && std::isfinite(nearClip) ? nearClip : 1e-5f;
    if (!std::isfinite(farClip)) farClip = 1e7f; // an infinite far plane would make the projection NaN
    // Far must exceed near by a small ratio or it is replaced: near 10 with far 5 gives a far
    // plane of about 10.001.
    _farClip = farClip > _nearClip * 1.0001f ? farClip : _nearClip * 1.0001f + 1e-5f;
}

void ScreenCamera::SetScreenSize(int width, int height) {
    _width = std::max(width, 1);
    _height = std::max(height, 1);
}

glm::vec3 ScreenCamera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 local = glm::conjugate(_rotation) * (world - _position);
    float depth = local.z;
    if (std::abs(depth) < kMinDepth) depth = depth < 0.0f ? -kMinDepth : kMinDepth;
    const float tanHalfV = TanHalfFov(_fieldOfView);
    const float tanHalfH = tanHalfV * Aspect();
    const float ndcX = local.x / (depth * tanHalfH);
    const float ndcY = local.y / (depth * tanHalfV);
    // With a 90 degree view on a 100 x 100 screen, the camera-frame point (1, 0, 2) has ndcX = 1 /
    // (2 * 1) = 0.5 and lands at x = 75. The z returned is the depth before clamping, so its sign
    // still tells front from behind.
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(_width),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(_height), local.z};
}

glm::vec3 ScreenCamera::ScreenToCamera(const glm::vec3& screen) const {
    const float tanHalfV = TanHalfFov(_fieldOfView);
    const float tanHalfH = tanHalfV * Aspect();
    const float ndcX = 2.0f * screen.x / static_cast<float>(_width) - 1.0f;
    const float ndcY = 2.0f * screen.y / static_cast<float>(_height) - 1.0f;
    return {ndcX * tanHalfH * screen.z, ndcY * tanHalfV * screen.z, screen.z};
}

glm::vec3 ScreenCamera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return _position + _rotation * ScreenToCamera(screen);
}

Ray ScreenCamera::ScreenPointToRay(const glm::vec2& screen) const {
    // Direction through the pixel at unit depth; the origin is where it crosses the near plane.
    const glm::vec3 local = ScreenToCamera(glm::vec3(screen, 1.0f));
    Ray ray;
    ray.origin = _position + _rotation * (local * _nearClip);
    ray.direction = glm::normalize(_rotation * local);
    return ray;
}

glm::mat4 ScreenCamera::ViewMatrix() const {
    // Inverse of the camera's rigid transform.
    const glm::mat3 inverseRotation = glm::mat3_cast(glm::conjugate(_rotation));
    glm::mat4 view(inverseRotation);
    // The matrix rotates before it translates, so the position has to be turned into the camera
    // frame first.
    view[3] = glm::vec4(-(inverseRotation * _position), 1.0f);
    return view;
}

glm::mat4 ScreenCamera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(_fieldOfView), Aspect(), _nearClip, _farClip);
}

} // namespace Engine
