#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f}; // unit length
};

// A perspective camera as the screen sees it. The camera looks along the +Z of its rotation with
// +Y up, and its +X is screen right (the same frame as LookRotation: identity looks along world +Z
// with world +X to the right). Screen coordinates are pixels with the origin at the bottom-left
// corner and y up, the way touches arrive. Depth is the distance along the camera's forward axis
// in world units.
//
// ViewMatrix maps world space into that camera frame (x right, y up, z forward) and
// ProjectionMatrix takes it to OpenGL clip space (depth -1 at the near plane, +1 at the far
// plane). Because the camera frame looks along +Z, the pair mirrors a right-handed mesh: a
// triangle wound counter-clockwise seen from its outside appears clockwise on screen, so draw with
// glFrontFace(GL_CW) or wind meshes accordingly.
class ScreenCamera {
public:
    void SetPosition(const glm::vec3& position) { _position = position; }
    const glm::vec3& Position() const { return _position; }
    void SetRotation(const glm::quat& rotation);
    const glm::quat& Rotation() const { return _rotation; }
    glm::vec3 Forward() const { return _rotation * glm::vec3(0.0f, 0.0f, 1.0f); }

    // Vertical field of view in degrees, kept within 0.01..179.
    void SetFieldOfView(float degrees);
    float FieldOfView() const { return _fieldOfView; }
    // Near is kept above zero and far beyond near (an infinite far plane becomes 1e7).
    void SetClipPlanes(float nearClip, float farClip);
    float NearClip() const { return _nearClip; }
    float FarClip() const { return _farClip; }
    // In pixels, at least 1 each way.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return _width; }
    int ScreenHeight() const { return _height; }
    float Aspect() const { return static_cast<float>(_width) / static_cast<float>(_height); }

    // (x, y) in pixels and z = depth. A point behind the camera gets a negative z (its x, y are
    // then mirrored through the centre and mean nothing on screen); a point in the camera's own
    // plane lands far off screen rather than at infinity.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The world point at pixel (x, y) and depth z.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // The ray from the near plane through a pixel, pointing away from the camera.
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

private:
    // Camera-frame point (x right, y up, z forward) at pixel (x, y) and depth z.
    glm::vec3 ScreenToCamera(const glm::vec3& screen) const;

    glm::vec3 _position{0.0f};
    glm::quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float _fieldOfView = 60.0f;
    float _nearClip = 0.3f;
    float _farClip = 1000.0f;
    int _width = 1080;
    int _height = 1920;
};

} // namespace Engine
