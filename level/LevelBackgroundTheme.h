#pragma once
#include "level/BackgroundTheme.h"

namespace Morvane {

// The game scene's background: a BackgroundTheme that lives on from level to level and so takes
// each new level instance's path as its spline when that level is dressed. It also turns the
// placed background so that the template's long axis follows the path from its start to its end,
// and then clears the props standing on the course, and those lost in the fog far from it
// (SceneryClearance on the background's root). Behind a tap-road finale only the ground takes
// the finale's larger scale: the props (the template's "Scenery" child) keep their own.
class LevelBackgroundTheme : public BackgroundTheme {
public:
    // How far from the course the camera may stand, beyond which the theme's fog hides a prop.
    static constexpr float FOG_MARGIN = 25.0f;
    // The child of a background template that holds its props.
    static constexpr const char* SCENERY_NAME = "Scenery";

    using BackgroundTheme::UpdateTheme;
    void UpdateTheme(const LevelTheme& theme, LevelPrefab* level) override;
};

} // namespace Morvane
