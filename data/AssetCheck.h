#pragma once
#include "data/AssetFault.h"
#include "data/AssetLibrary.h"

#include <filesystem>
#include <iosfwd>
#include <memory>

namespace Morvane {

// Loading the assets as the game and `morvane validate` do: read every file, then check the rules
// of the game. Any fault is a reason not to start.
class AssetCheck {
public:
    // The process exit code for assets that cannot be played.
    static constexpr int FAULT_EXIT_CODE = 2;

    // The assets folder used when none is given: the first "assets" folder holding a catalogue
    // found from the running program's folder upward (a build tree lies inside the source tree),
    // else the one of the source tree the program was compiled from, else the first found from the
    // working folder upward; "assets" when there is none.
    static std::filesystem::path DefaultFolder();
    static std::filesystem::path FindFolderFrom(const std::filesystem::path& start);

    // Loads and validates; `faults` receives every fault of both steps.
    static std::unique_ptr<AssetLibrary> Load(const std::filesystem::path& folder, AssetFaults& faults);

    // For start-up: the library, or none after writing the faults to `err`.
    static std::unique_ptr<AssetLibrary> LoadOrReport(const std::filesystem::path& folder, std::ostream& err);

    // `morvane validate`: writes a verdict and every fault; returns 0 when sound, FAULT_EXIT_CODE if not.
    static int Validate(const std::filesystem::path& folder, std::ostream& out);
};

} // namespace Morvane
