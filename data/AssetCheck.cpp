/*
 * Finds the assets folder, loads it and checks it against the game's rules, for start-up and for a
 * validation run. Load is the shared path: it reads the folder into a library, then validates that
 * library, and both steps add to one fault list. LoadOrReport and Validate judge the result only
 * by whether that list is empty.
 */
#include "data/AssetCheck.h"

#include "data/AssetLibrary.h"
#include "data/AssetValidator.h"

#include <ostream>
#include <system_error>

namespace Morvane {

namespace fs = std::filesystem;

fs::path AssetCheck::FindFolderFrom(const fs::path& start) {
    std::error_code error;
    // An empty start path, such as the one left by a failed lookup, skips the loop and finds
    // nothing.
    for (fs::path dir = start; !dir.empty(); dir = dir.parent_path()) {
        const fs::path candidate = dir / "assets";
        // With an error code passed in, a missing or unreadable candidate counts as "not here" and
        // the walk goes on instead of throwing.
        if (fs::is_regular_file(candidate / "catalogue.json", error)) return candidate;
        // The parent of a root folder is the root itself, so without this stop the walk would
        // never end there.
        if (dir == dir.parent_path()) break;
    }
    return {};
}

fs::path AssetCheck::DefaultFolder() {
    std::error_code error;
    // Linux names the running program here; elsewhere the working folder is the only hint.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error)
        if (fs::path found = FindFolderFrom(program.parent_path()); !found.empty()) return found;
    // The source tree this file was compiled in: data/AssetCheck.cpp lies one folder down.
    const fs::path source = fs::path(__FILE__).parent_path().parent_path();
    if (fs::is_regular_file(source / "assets" / "catalogue.json", error)) return source / "assets";
    if (fs::path found = FindFolderFrom(fs::current_path(error)); !found.empty()) return found;
    return "assets";
}

std::unique_ptr<AssetLibrary> AssetCheck::Load(const fs::path& folder, AssetFaults& faults) {
    std::unique_ptr<AssetLibrary> library = AssetLibrary::Load(folder, faults);
    // The library is there even when the folder is missing, and validation runs on a faulty one
    // too, so that a single run gathers both kinds of fault.
    AssetValidator::Validate(*library, faults);
    return library;
}

std::unique_ptr<AssetLibrary> AssetCheck::LoadOrReport(const fs::path& folder, std::ostream& err) {
    AssetFaults faults;
    std::unique_ptr<AssetLibrary> library = Load(folder, faults);
    if (faults.Empty()) return library;
    err << "The game cannot start: " << faults.Count() << " fault(s) in the assets at " << folder.string()
        << ":\n"
        << faults.Format(folder.string());
    // The faulty library is dropped here, so a caller that receives one knows that no fault was
    // found.
    return nullptr;
}

int AssetCheck::Validate(const fs::path& folder, std::ostream& out) {
    AssetFaults faults;
    const std::unique_ptr<AssetLibrary> library = Load(folder, faults);
    if (faults.Empty()) {
        out << "Assets at " << folder.string() << " are sound: " << library->Levels().size() << " level(s), "
            << library->Placeables().size() << " placeable template(s), "
            << library->Catalogue().levels.size() << " level(s) in the catalogue, "
            << library->UnlockablesFile().Names().size() << " unlockable(s) in the collection.\n";
        return 0;
    }
    out << faults.Count() << " fault(s) in the assets at " << folder.string() << ":\n"
        << faults.Format(folder.string());
    return FAULT_EXIT_CODE;
}

} // namespace Morvane
