#include "app/GameSceneThemes.h"

#include "level/AtmosphereTheme.h"
#include "level/LevelBackgroundTheme.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void GameSceneThemes::Add(Engine::Scene& scene) {
    // At the world's origin, where level instances are built, so that the background stands in
    // the path's own coordinates.
    scene.CreateObject("Backgrounds").AddComponent<LevelBackgroundTheme>();
    scene.CreateObject("Atmosphere").AddComponent<AtmosphereTheme>();
}

} // namespace Morvane
