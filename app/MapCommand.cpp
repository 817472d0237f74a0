/*
 * Declares the map command's options and carries the command out. Add binds them to the caller's
 * Options and folder, which have to outlive the parsing because CLI11 writes into them by
 * reference. Run then loads the assets, makes the map, writes the picture and prints a one-line
 * summary, stopping at the first step that fails.
 */
#include "app/MapCommand.h"

#include "data/AssetCheck.h"
#include "tools/LevelMap.h"
#include "tools/LevelMapPicture.h"

#include <CLI/CLI.hpp>
#include <ostream>

namespace Morvane {

CLI::App* MapCommand::Add(CLI::App& app, Options& options, std::string& folder) {
    CLI::App* map = app.add_subcommand(
        "map", "Draw a level from above into a PNG: path, roads, each generator's tracks and slots, what the "
               "seed places where, the tap-road markers, the boss and the landing strip, with a legend");
    map->add_option("level", options.level, "The level, by its file name under levels/ (\"meadow\")")
        ->required();
    map->add_option("--out", options.out, "The PNG file to write")->required();
    map->add_option("--seed", options.seed, "Seed of generation's random draws")->capture_default_str();
    // CLI11 checks only values that are given, so the default of 0 passes although it lies outside
    // the range.
    map->add_option("--scale", options.scale, "Pixels per world unit (default: the course fits 1800 pixels)")
        ->check(CLI::Range(1.0f, 64.0f));
    map->add_option("--assets", folder, "Assets folder")->capture_default_str();
    return map;
}

int MapCommand::Run(const Options& options, const std::string& folder, std::ostream& out, std::ostream& err) {
    const auto library = AssetCheck::LoadOrReport(folder, err);
    if (!library) return AssetCheck::FAULT_EXIT_CODE;
    std::string error;
    const auto map = LevelMap::Make(*library, options.level, options.seed, error);
    if (!map) {
        err << error << '\n';
        return AssetCheck::FAULT_EXIT_CODE;
    }
    LevelMapPicture::Options picture;
    picture.pixelsPerUnit = options.scale;
    std::string warning;
    if (!LevelMapPicture::Write(*map, picture, options.out, error, warning)) {
        err << error << '\n';
        return AssetCheck::FAULT_EXIT_CODE;
    }
    // A warning comes with a picture that was written, so the exit code stays 0.
    if (!warning.empty()) err << warning << '\n';
    out << "map of " << map->level << " (seed " << map->seed << ") written to " << options.out << ": "
        << map->marks.size() << " placed";
    // The first kind found opens the bracket and later ones follow a comma, as in " (A 3, B 1)";
    // kinds with no marks are left out. The closing bracket depends on the marks instead, so a new
    // kind has to join this list, or a map holding only that kind would close a bracket it never
    // opened.
    const char* separator = " (";
    for (PlaceableKind kind : {PlaceableKind::Gem, PlaceableKind::Key, PlaceableKind::Health,
                               PlaceableKind::Bullets, PlaceableKind::Obstacle, PlaceableKind::Encounter,
                               PlaceableKind::Explosive, PlaceableKind::Detonator})
        if (const int count = map->Count(kind)) {
            out << separator << LevelMapPicture::KindName(kind) << ' ' << count;
            separator = ", ";
        }
    out << (map->marks.empty() ? "" : ")") << '\n';
    return 0;
}

} // namespace Morvane
