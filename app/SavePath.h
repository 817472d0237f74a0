#pragma once
#include <filesystem>
#include <string>

namespace Morvane {

// Where the game keeps its stored settings when no --save is given: $XDG_DATA_HOME/morvane, or
// ~/.local/share/morvane, as desktop games on this platform do.
std::filesystem::path DefaultSavePath();

} // namespace Morvane
