#pragma once
#include "platform/render/MeshShape.h"
#include "platform/render/ScreenCamera.h"
#include "platform/spline/BezierPath.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Scene;
class SceneObject;
class Camera;
class MeshShape;
class Renderer;
class PathSpline;
class ParticleSystem;
class Texture;
class WorldLabel;

// One primitive to draw: a unit mesh (see PrimitiveMesh) placed by `model`, in one colour.
// A textured draw multiplies its colour by the renderer's "_BaseMap", mapped in world space.
struct MeshDraw {
    MeshKind kind = MeshKind::Box;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    const Texture* texture = nullptr; // owned by the renderer's material or override
    float shine = 0.0f;               // the renderer's "_Smoothness": 0 matt, 1 a gem's glint
};

// A world label projected onto the screen this frame: pixels, origin bottom-left like the canvas.
struct LabelDraw {
    glm::vec2 screen{0.0f};
    float depth = 0.0f; // distance from the camera; the window draws far labels first
    // The depth-buffer value (0 near, 1 far) the label is tested at, so that what stands in front
    // of it hides it. It is taken a text's height nearer than its point, so the ground or the tile
    // the label stands on does not cut off its lower half.
    float windowDepth = 0.0f;
    float size = 0.0f; // pixel height on this screen
    glm::vec4 color{1.0f};
    std::uint32_t textOffset = 0;
    std::uint32_t textLength = 0;
};

// The frame's sky and distance fog, copied from the scene's RenderSettings when the list is built
// (a scene without one gets the defaults), so the renderer needs nothing but the list.
struct SkyDraw {
    glm::vec4 top{0.36f, 0.62f, 0.92f, 1.0f};
    glm::vec4 horizon{0.78f, 0.89f, 0.98f, 1.0f};
    glm::vec4 fogColor{0.78f, 0.89f, 0.98f, 1.0f};
    float fogStart = 60.0f;
    float fogEnd = 220.0f; // at or before fogStart: no fog
};

// The water light of this frame, from the first water-caustics feature of the scene's renderer
// settings: off unless that feature is active. `time` is the scene's real time, wrapped so that it
// keeps its precision in a long session.
struct CausticsDraw {
    bool on = false;
    glm::vec3 light{0.0f}; // colour times strength
    float cellSize = 3.5f;
    float time = 0.0f; // seconds times the feature's speed
    float surface = 0.0f;
    float fadeHeight = 3.0f;
};

// A world-space vertex with its own colour: the path's road strip and the particles' quads.
struct ColorVertex {
    glm::vec3 position{0.0f};
    glm::vec4 color{1.0f};
};

// What the scene looks like from its camera this frame, as plain data the GL renderer uploads:
// the primitives of every active object with an enabled Renderer (opaque and translucent apart),
// a road strip along every active path, a camera-facing quad per live particle, the world labels
// placed on the screen, the sky and fog of the scene's RenderSettings and the water light of its
// ForwardRendererData. Building it again reuses
// the same storage, so once the scene's size has settled a frame allocates nothing.
//
// A renderer's colour is its "_BaseColor" times its "_Color" (each white when unset), plus the
// rgb of "_EmissionColor"; alpha below 1 makes it translucent.
class SceneDrawList {
public:
    // Objects on this layer are the interface's models (model views, icons): not part of the view.
    static constexpr int kInterfaceModelLayer = 5;
    struct Style {
        float pathWidth = 3.0f;
        glm::vec4 pathColor{0.42f, 0.43f, 0.47f, 1.0f};
        float pathStep = 0.5f;     // world units between strip samples
        float pathStripe = 2.0f;   // length of each shade of the alternating stripes
        float pathLift = 0.02f;    // above the curve, so a ground plane at its height stays below
        int pathMaxSamples = 4000; // per path, so a huge path cannot flood the buffer
    };

    Style& GetStyle() { return _style; }
    const Style& GetStyle() const { return _style; }

    // The camera drawn from: `camera` when given, else the first active and enabled Camera of
    // the scene. Its screen size is set to width x height first, so the game's screen-to-world
    // queries agree with the picture. False (and an empty list, but the scene's sky) when there is
    // no camera.
    bool Build(Scene& scene, int width, int height, Camera* camera = nullptr);
    // The same from a bare screen camera (tests, tools).
    void Build(Scene& scene, const ScreenCamera& view);
    // One model alone, for an interface model view: every renderer under `root` (active or on the
    // interface's model layer alike), turned by `yaw` about the root's upright axis and seen from
    // `pitch` degrees above, framed to fill a picture of the given aspect (width / height). The
    // meshes go to Opaque(); the camera's matrix to ModelViewProjection(). No sky, path or labels.
    void BuildModel(const SceneObject& root, float yaw, float pitch, float aspect);
    const glm::mat4& ModelViewProjection() const { return _modelViewProjection; }

    const ScreenCamera& View() const { return _view; }
    const SkyDraw& Sky() const { return _sky; }
    const CausticsDraw& Caustics() const { return _caustics; }
    std::span<const MeshDraw> Opaque() const { return _opaque; }
    std::span<const MeshDraw> Translucent() const { return _translucent; }
    // Triangle lists (three vertices a triangle).
    std::span<const ColorVertex> PathStrip() const { return _path; }
    std::span<const ColorVertex> Particles() const { return _particles; }
    // The active world labels in front of the camera, within their distance and near enough the
    // screen to show, far to near.
    std::span<const LabelDraw> Labels() const { return _labels; }
    std::string_view TextOf(const LabelDraw& label) const {
        return std::string_view(_labelText).substr(label.textOffset, label.textLength);
    }

    static glm::vec4 RendererColor(const Renderer& renderer);

private:
    void Clear();
    void TakeSky(Scene& scene);
    void AddRenderer(const Renderer& renderer, const MeshShape* shape);
    void Add(MeshKind kind, const glm::mat4& model, const glm::vec4& color, const Texture* texture = nullptr);
    // True when a unit mesh placed by `model` cannot be seen: wholly outside the view or wholly
    // beyond the fog's end, where it would only be fog.
    bool Culled(const glm::mat4& model) const;
    void AddPath(const PathSpline& path);
    void AddParticles(const ParticleSystem& system);
    void AddLabel(const WorldLabel& label);

    Style _style;
    ScreenCamera _view;
    SkyDraw _sky;
    CausticsDraw _caustics;
    std::optional<glm::vec4> _road; // the scene's road colour, over the style's
    // The frame's view volume for culling, set by Build: world-to-camera matrix and the
    // tangents of the half angles.
    glm::mat4 _cullView{1.0f};
    glm::mat4 _projection{1.0f};
    glm::mat4 _modelViewProjection{1.0f};
    bool _culling = true;
    float _shine = 0.0f; // of the renderer being added
    float _cullTanX = 1.0f;
    float _cullTanY = 1.0f;
    float _cullSideX = 1.0f;
    float _cullSideY = 1.0f;
    float _cullFar = 1e7f;
    std::vector<MeshDraw> _opaque;
    std::vector<MeshDraw> _translucent;
    std::vector<ColorVertex> _path;
    std::vector<ColorVertex> _particles;
    std::vector<LabelDraw> _labels;
    std::string _labelText;
    std::vector<WorldLabel*> _worldLabels;
    std::vector<Renderer*> _renderers;
    std::vector<PathSpline*> _paths;
    std::vector<ParticleSystem*> _systems;
    // Every renderer of the scene with its object's mesh shape, kept while no renderer or shape
    // has been added or freed; whether each is drawn is still decided every frame.
    struct KeptRenderer {
        const Renderer* renderer;
        const MeshShape* shape;
    };
    void KeepRenderers(Scene& scene);
    std::vector<KeptRenderer> _keptRenderers;
    const Scene* _keptScene = nullptr;
    std::uint64_t _keptRendererVersion = 0;
    std::uint64_t _keptShapeVersion = 0;
    // The road strip depends only on the paths' knots and placements, the style and the road
    // colour: it is kept while they stay as they were when it was made.
    struct PathKey {
        const PathSpline* spline;
        glm::mat4 origin;
        std::size_t knots;
    };
    bool SamePaths() const;
    void KeepPaths();
    std::vector<PathKey> _pathKeys;
    std::vector<BezierKnot> _pathKnots; // every path's knots, one after the other
    Style _pathStyle;
    glm::vec4 _pathRoad{0.0f};
    bool _pathKept = false;
};

} // namespace Engine
