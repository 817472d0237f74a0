/*
 * Replaces the placed background with a fresh copy of the theme's template, then positions,
 * dresses and scales it from the level's path. Without a path or a template it returns before
 * touching the previous one.
 */
#include "level/BackgroundTheme.h"

#include "level/LevelPrefab.h"
#include "level/TextureTheme.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"

#include <glm/geometric.hpp>

namespace Morvane {

void BackgroundTheme::UpdateTheme(const LevelTheme& theme, LevelPrefab* level) {
    const Engine::PathSpline* spline = _spline.Get();
    if (!spline || !theme.Background) return;

    // One background per level: the one a previous build placed goes, rather than piling up.
    if (Engine::SceneObject* previous = _background.Get()) GetScene().Destroy(*previous);
    Engine::SceneObject& background = GetScene().Instantiate(*theme.Background, &Object());
    background.SetName(BACKGROUND_NAME);
    _background = &background;

    const Engine::BezierPath& path = spline->Path();
    const glm::vec3 middle = path.GetPoint(0.5f);
    background.SetLocalPosition(glm::vec3(middle.x, 0.0f, middle.z));

    ApplyTexture(theme, background);

    const float d = glm::distance(path.GetPoint(0.0f), path.GetPoint(1.0f));
    if (d > SIZE) {
        // The hundreds cancel out, leaving d / SIZE + 1: ends 1380 apart in a straight line give
        // 1.5 + 1 = 2.5, while 920 or less keeps the template's scale.
        const float s = ((d * 100.0f) / SIZE) / 100.0f + 1.0f;
        background.SetLocalScale(glm::vec3(s));
    }
    // Multiplies the scale reached so far: 2.5 becomes 23.75 on each axis.
    if (level && level->TapRoads()) background.SetLocalScale(background.LocalScale() * TAP_ROADS_SCALE);
}

void BackgroundTheme::ApplyTexture(const LevelTheme& theme, Engine::SceneObject& background) {
    if (TextureTheme* texture = background.GetComponent<TextureTheme>()) texture->UpdateTheme(theme, nullptr);
}

} // namespace Morvane
