#pragma once
#include "platform/render/SceneDrawList.h"

#include <array>
#include <cstddef>
#include <glm/vec3.hpp>
#include <string>

namespace Engine {

// Draws a SceneDrawList with OpenGL 3.3 core (and only what OpenGL ES 3 also has, for a browser
// build): flat-shaded primitives lit by one directional light, the road strip, camera-facing
// particle quads, distance fog into the background colour. Faces are shaded from the screen-space
// slope of their world position, so meshes need no normals and every face is flat. The world is
// left-handed, so front faces are the clockwise ones (glFrontFace(GL_CW)).
//
// Needs a current GL context for its whole life. Buffers are made once and only grow, so a steady
// frame allocates nothing.
class SceneRenderer {
public:
    struct Lighting {
        glm::vec3 towardLight{0.35f, 0.85f, -0.4f}; // world direction the light comes from
        float ambient = 0.45f;                      // share of the colour faces turned away keep
        float fogStart = 60.0f;                     // world distance from the camera
        float fogEnd = 220.0f;                      // 0 or less: no fog
    };

    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the shaders and uploads the unit meshes; false with the GL log in `error`.
    bool Init(std::string& error);
    // Clears to the list's background colour and draws it into the current framebuffer.
    void Draw(const SceneDrawList& list, int width, int height);
    // The background alone, for a frame with no camera.
    void Clear(const glm::vec4& color, int width, int height);

    Lighting& GetLighting() { return _lighting; }

private:
    struct MeshRange {
        int first = 0;
        int count = 0;
    };

    void DrawMeshes(std::span<const MeshDraw> draws);
    void DrawVertices(std::span<const ColorVertex> vertices, bool lit);
    void Release();

    Lighting _lighting;
    unsigned _program = 0;
    unsigned _meshVao = 0, _meshVbo = 0;
    unsigned _dynamicVao = 0, _dynamicVbo = 0;
    std::size_t _dynamicCapacity = 0;   // bytes
    std::array<MeshRange, 5> _ranges{}; // by MeshKind
    int _uViewProjection = -1, _uModel = -1, _uTint = -1, _uLit = -1, _uToLight = -1, _uAmbient = -1;
    int _uCamera = -1, _uFogColor = -1, _uFog = -1;
};

} // namespace Engine
