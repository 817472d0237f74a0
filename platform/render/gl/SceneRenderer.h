#pragma once
#include "platform/render/SceneDrawList.h"
#include "platform/render/gl/GpuTextureCache.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

namespace Engine {

class Texture;

// Draws a SceneDrawList with OpenGL 3.3 core (and only what OpenGL ES 3 also has, for a browser
// build): the sky gradient behind everything, primitives lit by a hemisphere of ambient light and
// one directional light, with a rim light along their outlines and the sun's highlight (tight and
// twinkling on glossy draws), textured ones with their "_BaseMap" mapped in world space, the road
// strip, the blob shadows over the ground, camera-facing particles (each quad a soft round dot),
// the water light of the list's caustics on low faces that look up, and distance fog into the fog
// colour.
// The unit meshes carry vertex normals, so round solids shade smooth; vertices without one (the
// road, the particles) take their face's normal from the screen-space slope of their world
// position. The world is left-handed, so front faces are the clockwise ones (glFrontFace(GL_CW)).
//
// Needs a current GL context for its whole life. Buffers are made once and only grow; a texture
// is uploaded the first frame it is drawn and kept while it keeps being drawn, so a steady frame
// allocates nothing.
class SceneRenderer {
public:
    struct Lighting {
        glm::vec3 towardLight{0.35f, 0.85f, -0.4f}; // world direction the light comes from
        float ambient = 0.55f;     // share of the light that comes from all around, not the sun
        float ambientBelow = 0.6f; // how much of that a face turned to the ground still gets
        float skyTint = 0.25f;     // how far the light from above takes the sky's hue
        float rim = 0.42f;         // brightness of the rim light along characters' outlines
        float rimTightness = 3.0f; // higher keeps the rim closer to the outline
        float gloss = 0.1f;        // the sun's faint highlight on every face
    };

    // A texture not drawn for this many frames is dropped from the GPU (and uploaded again if it
    // comes back), so a long session that keeps making textures does not grow without bound.
    static constexpr std::uint32_t kTextureKeepFrames = 300;

    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the shaders and uploads the unit meshes; false with the GL log in `error`.
    bool Init(std::string& error);
    // Draws the list's sky, then the list, into the current framebuffer, with `shadows` (a
    // BlobShadows triangle list) blended over the ground before anything translucent.
    void Draw(const SceneDrawList& list, int width, int height, std::span<const ColorVertex> shadows = {});
    // A list made by SceneDrawList::BuildModel, into the pixel rectangle (x, y from the bottom
    // left, w by h) of the current framebuffer, over what is there: lit, or flat in `silhouette`
    // when given. Leaves the viewport at the whole framebuffer (width x height) afterwards.
    void DrawModel(const SceneDrawList& list, int x, int y, int w, int h, int width, int height,
                   const glm::vec4* silhouette);
    // The background alone, for a frame with no camera.
    void Clear(const glm::vec4& color, int width, int height);

    Lighting& GetLighting() { return _lighting; }
    // Textures on the GPU now.
    std::size_t TextureCount() const { return _textures.Size(); }

private:
    struct MeshRange {
        int first = 0;
        int count = 0;
    };

    void DrawSky(const SceneDrawList& list);
    void DrawMeshes(std::span<const MeshDraw> draws);
    void DrawVertices(std::span<const ColorVertex> vertices, bool lit);
    // Binds the texture's GL copy to unit 0, uploading it the first time.
    void BindTexture(const Texture& texture);
    void Release();

    Lighting _lighting;
    unsigned _program = 0;
    unsigned _skyProgram = 0;
    unsigned _meshVao = 0, _meshVbo = 0;
    unsigned _dynamicVao = 0, _dynamicVbo = 0;
    unsigned _skyVao = 0;
    std::size_t _dynamicCapacity = 0;   // bytes
    std::array<MeshRange, 7> _ranges{}; // by MeshKind
    int _uNormalMatrix = -1, _uRim = -1, _uGloss = -1, _uTime = -1, _uRound = -1;
    float _gloss = 0.0f;      // this frame's highlight on every face
    bool _highlights = false; // glossy draws glint (not in a portrait)
    int _uViewProjection = -1, _uModel = -1, _uTint = -1, _uLit = -1, _uToLight = -1;
    int _uAmbientTop = -1, _uAmbientBottom = -1, _uDirect = -1;
    int _uCamera = -1, _uFogColor = -1, _uFog = -1;
    int _uBaseMap = -1, _uTextured = -1, _uTextureScale = -1;
    int _uCaustics = -1, _uCausticLight = -1, _uCausticShape = -1;
    int _uSkyBasis = -1, _uSkyTop = -1, _uSkyHorizon = -1;

    GpuTextureCache _textures{kTextureKeepFrames};
    std::uint64_t _boundSerial = 0; // this frame's texture on unit 0; 0 for none yet
    std::uint32_t _frame = 0;
    float _anisotropy = 1.0f; // 1 when the driver has no anisotropic filtering
};

} // namespace Engine
