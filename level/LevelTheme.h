#pragma once
#include <string>

namespace Morvane {

// Stand-in for the level theme asset (the visual dressing of a level) until the themes are built:
// it only carries a name, so that the builder's choice of theme can be seen and passed on to the
// themable components.
struct LevelTheme {
    std::string Name;
};

} // namespace Morvane
