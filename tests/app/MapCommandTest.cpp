/*
 * Drives the map subcommand from command line to picture: CLI11 parses the text into the shared
 * options, then Run draws the level into a PNG and reports on the streams it is given. The file
 * name carries the process id, so parallel runs do not collide. One options object serves the
 * whole test and is spoiled step by step, so the order of the checks matters.
 */
#include "app/MapCommand.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace Morvane {
namespace {

const std::string kShippedAssets = std::string(MORVANE_SOURCE_DIR) + "/assets";

TEST(MapCommand, WritesThePictureOfALevelAndRefusesWhatItCannotDraw) {
    CLI::App app;
    MapCommand::Options options;
    std::string folder = kShippedAssets;
    CLI::App* map = MapCommand::Add(app, options, folder);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("morvane-map-" + std::to_string(::getpid()) + ".png");
    app.parse("map lagoon --out " + file.string() + " --seed 4", false);
    ASSERT_TRUE(map->parsed());
    EXPECT_EQ(options.seed, 4u);

    std::ostringstream out, err;
    ASSERT_EQ(MapCommand::Run(options, folder, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("map of lagoon (seed 4)"), std::string::npos) << out.str();
    std::ifstream png(file, std::ios::binary);
    char signature[8] = {};
    png.read(signature, sizeof signature);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::filesystem::remove(file);

    options.out = "/nonexistent-folder/map.png";
    EXPECT_EQ(MapCommand::Run(options, folder, out, err), 2);
    EXPECT_NE(err.str().find("cannot be written"), std::string::npos) << err.str();
    // The path is still the unwritable one and err keeps the earlier message, so the check
    // searches for new text.
    options.level = "nowhere";
    EXPECT_EQ(MapCommand::Run(options, folder, out, err), 2);
    EXPECT_NE(err.str().find("no level \"nowhere\""), std::string::npos) << err.str();
}

} // namespace
} // namespace Morvane
