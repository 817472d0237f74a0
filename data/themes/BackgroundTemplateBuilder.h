#pragma once
#include "data/themes/ThemeData.h"

#include <memory>

namespace Engine {
class SceneObject;
class Template;
} // namespace Engine

namespace Morvane {

// Builds a theme's background scenery template at the size of one background (a path of
// BackgroundTheme::SIZE units): a wide ground plane in the "Environment" material, just below the
// path's height, that the template's TextureTheme paints with the ground texture, and the theme's
// props scattered over a long band around the template's z axis, thickest near the middle where
// the path runs. The scatter comes from the theme's own seed, never the scene's random source, so
// a level looks the same on every build and the run's random draws are untouched. No part carries
// a collider: the scenery is only seen. A SceneryClearance on the root lists every prop, so that
// the ones standing on the course can be taken away once the background is placed.
class BackgroundTemplateBuilder {
public:
    // The ground plane's side, and how far below the path's height it lies.
    static constexpr float GROUND_SIZE = 2400.0f;
    static constexpr float GROUND_DEPTH = 0.15f;
    // The band the props fall in: along z to either side of the middle (most within the core),
    // across x from the axis (most within the near band).
    static constexpr float HALF_LENGTH = 620.0f;
    static constexpr float CORE_LENGTH = 330.0f;
    static constexpr float NEAR_BAND = 70.0f;
    static constexpr float SPREAD = 200.0f;

    static std::shared_ptr<const Engine::Template> Make(const ThemeData& theme);
};

} // namespace Morvane
