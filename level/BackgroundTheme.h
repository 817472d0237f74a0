#pragma once
#include "level/UpdatableTheme.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/spline/PathSpline.h"

namespace Morvane {

// Places the theme's background scenery around the level's path: centred on the middle of the
// path, scaled up for paths longer than one background covers, and much larger again behind a
// tap-road finale, whose markers reach far beyond the path.
class BackgroundTheme : public UpdatableTheme {
public:
    // The length of path one background covers at scale 1, and half of it.
    static constexpr float SIZE = 920.0f;
    static constexpr float HALF_SIZE = 460.0f;
    static constexpr float TAP_ROADS_SCALE = 9.5f;
    // The name every placed background takes.
    static constexpr const char* BACKGROUND_NAME = "5";

    // --- editor data: the path whose extent sizes the background.
    void SetSpline(Engine::PathSpline* spline) { _spline = spline; }
    Engine::PathSpline* Spline() const { return _spline.Get(); }

    using UpdatableTheme::UpdateTheme;
    void UpdateTheme(const LevelTheme& theme, LevelPrefab* level) override;
    // Dresses the background's own environment meshes, if it carries a texture theme.
    void ApplyTexture(const LevelTheme& theme, Engine::SceneObject& background);

    // The background placed last, or none.
    Engine::SceneObject* Background() const { return _background.Get(); }

private:
    Engine::Ref<Engine::PathSpline> _spline;
    Engine::Ref<Engine::SceneObject> _background;
};

} // namespace Morvane
