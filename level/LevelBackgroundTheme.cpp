#include "level/LevelBackgroundTheme.h"

#include "level/LevelPrefab.h"
#include "level/SceneryClearance.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace Morvane {

void LevelBackgroundTheme::UpdateTheme(const LevelTheme& theme, LevelPrefab* level) {
    if (level && level->Path()) SetSpline(level->Path());
    const Engine::SceneObject* previous = Background();
    BackgroundTheme::UpdateTheme(theme, level);
    Engine::SceneObject* background = Background();
    const Engine::PathSpline* spline = Spline();
    // Nothing new placed (no path, no template): the last background stays as it was.
    if (!background || background == previous || !spline) return;

    const Engine::BezierPath& path = spline->Path();
    const glm::vec3 across = path.GetPoint(1.0f) - path.GetPoint(0.0f);
    if (across.x != 0.0f || across.z != 0.0f)
        background->SetLocalRotation(
            glm::angleAxis(std::atan2(across.x, across.z), glm::vec3(0.0f, 1.0f, 0.0f)));
    // Behind a tap-road finale the ground grows to reach the far markers, but the props keep
    // their size and their spacing by the course: grown with it they would stand hundreds of
    // metres off, lost in the fog.
    if (level && level->TapRoads())
        if (Engine::SceneObject* scenery = background->Find(SCENERY_NAME))
            scenery->SetLocalScale(scenery->LocalScale() / TAP_ROADS_SCALE);
    if (SceneryClearance* clearance = background->GetComponent<SceneryClearance>()) {
        // The camera keeps within a few metres of the course; past the fog's end nothing shows.
        clearance->farthest = theme.FogEnd > theme.FogStart ? theme.FogEnd + FOG_MARGIN : 0.0f;
        clearance->Clear(path);
    }
}

} // namespace Morvane
