#pragma once
#include "level/LevelTheme.h"
#include "platform/core/Component.h"

namespace Morvane {

class LevelPrefab;

// A component that dresses part of the scene in the level's theme. The level instance hands the
// chosen theme to every one of them in the scene when it is built.
class UpdatableTheme : public Engine::Component {
public:
    // `level` is the instance being built, or none when a theme is applied outside a build (a
    // background dressing its own scenery).
    virtual void UpdateTheme(const LevelTheme& theme, LevelPrefab* level) = 0;
    void UpdateTheme(const LevelTheme& theme, LevelPrefab& level) { UpdateTheme(theme, &level); }
};

} // namespace Morvane
