/*
 * Builds the default settings path from the environment, trying the data folder, then the home
 * folder, then the temporary one, and creates nothing on disk.
 */
#include "app/SavePath.h"

#include <cstdlib>

namespace Morvane {

std::filesystem::path DefaultSavePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    // A relative value is passed over, so the path does not depend on the working directory.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        base = std::filesystem::temp_directory_path();
    }
    return base / "morvane" / "settings.sqlite";
}

} // namespace Morvane
