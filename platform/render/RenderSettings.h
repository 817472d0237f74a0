#pragma once
#include "platform/core/Scene.h"

#include <glm/vec4.hpp>
#include <optional>

namespace Engine {

// The look of the world around the objects: the sky drawn behind everything (a gradient from the
// horizon up) and the distance fog that fades far objects into the horizon's colour. One per
// scene; the game sets it from the level's theme, the window reads it every frame.
class RenderSettings : public SceneService {
public:
    explicit RenderSettings(Scene&) {}
    static RenderSettings& Of(Scene& scene) { return scene.Service<RenderSettings>(); }

    glm::vec4 skyTop{0.36f, 0.62f, 0.92f, 1.0f};
    glm::vec4 skyHorizon{0.78f, 0.89f, 0.98f, 1.0f};
    glm::vec4 fogColor{0.78f, 0.89f, 0.98f, 1.0f};
    float fogStart = 60.0f; // world distance from the camera; fogEnd <= fogStart: no fog
    float fogEnd = 220.0f;
    // The colour the course's road is drawn in; none keeps the window's own.
    std::optional<glm::vec4> roadColor;
};

} // namespace Engine
