#pragma once
#include "level/UpdatableTheme.h"

namespace Morvane {

// Puts the theme's sky gradient and distance fog into the scene's render settings, so the window
// draws each level against its own sky. The fog takes the horizon's place far away: a theme whose
// fog and horizon differ fades the far ground into its fog colour.
class AtmosphereTheme : public UpdatableTheme {
public:
    using UpdatableTheme::UpdateTheme;
    void UpdateTheme(const LevelTheme& theme, LevelPrefab* level) override;
};

} // namespace Morvane
