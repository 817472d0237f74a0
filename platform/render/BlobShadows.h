#pragma once
#include "platform/core/Handle.h"
#include "platform/render/SceneDrawList.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

class Scene;
class ScreenCamera;
class ShadowCaster;

// Soft blob shadows: a dark ellipse, darkest in the middle and fading out to its rim, on the
// ground under every active ShadowCaster in view. The ground under a caster is the nearest point
// of the scene's paths (the road it rides on), or the caster's own origin when the scene has no
// path. A shadow fades and widens a little as its caster rises above the ground, and is gone at
// `fadeHeight`. Cheap enough for a phone's GPU and for software rendering alike: a few dozen
// small blended fans instead of a shadow map pass.
//
// The output is a triangle list for the renderer's unlit, blended pass; building again reuses the
// same storage, so a steady frame allocates nothing.
class BlobShadows {
public:
    struct Style {
        float darkness = 0.42f;  // alpha at the middle of a shadow on the ground
        float fadeHeight = 3.5f; // world units above the ground where a shadow is gone
        float lift = 0.035f;     // above the ground (and the road strip), so it never flickers
        float roadLift = 0.02f;  // the road strip's own lift above its path
        float maxDistance =
            90.0f; // from the camera, fading over the last 20 units; beyond: too small to matter
        float refindDistance = 0.2f; // a caster that moved less keeps the ground it found
        glm::vec3 color{0.04f, 0.05f, 0.1f};
    };
    static constexpr int kSegments = 20;
    // Builds between two searches of the scene for its paths.
    static constexpr int kPathsKeptFor = 60;

    Style& GetStyle() { return _style; }

    void Build(Scene& scene, const ScreenCamera& view);
    std::span<const ColorVertex> Vertices() const { return _vertices; }
    // Shadows drawn in the last build.
    int Count() const { return _count; }

private:
    float GroundUnder(ShadowCaster& caster, const glm::vec3& position) const;
    void AddBlob(const glm::vec3& centre, const glm::vec3& across, const glm::vec3& along, float alpha);

    Style _style;
    std::vector<PathSpline*> _found;
    std::vector<Ref<PathSpline>> _paths; // searched for again now and then, or when one is gone
    int _pathsAge = 0;
    std::uint32_t _roads = 1; // counts the changes of the paths found; casters' cached ground names it
    std::vector<ColorVertex> _vertices;
    int _count = 0;
};

} // namespace Engine
