#pragma once
#include "level/BackgroundTheme.h"

namespace Morvane {

// The game scene's background: a BackgroundTheme that lives on from level to level and so takes
// each new level instance's path as its spline when that level is dressed. It also turns the
// placed background so that the template's long axis follows the path from its start to its end,
// and then clears the props standing on the course (SceneryClearance on the background's root).
class LevelBackgroundTheme : public BackgroundTheme {
public:
    using BackgroundTheme::UpdateTheme;
    void UpdateTheme(const LevelTheme& theme, LevelPrefab* level) override;
};

} // namespace Morvane
