/*
 * Copies six colour and distance values from the theme into the scene's RenderSettings,
 * overwriting the look they held before; the level argument is not used.
 */
#include "level/AtmosphereTheme.h"

#include "platform/render/RenderSettings.h"

namespace Morvane {

void AtmosphereTheme::UpdateTheme(const LevelTheme& theme, LevelPrefab*) {
    Engine::RenderSettings& settings = Engine::RenderSettings::Of(GetScene());
    settings.skyTop = theme.Sky;
    settings.skyHorizon = theme.Horizon;
    settings.fogColor = theme.Fog;
    settings.fogStart = theme.FogStart;
    settings.fogEnd = theme.FogEnd;
    settings.roadColor = theme.Road;
}

} // namespace Morvane
