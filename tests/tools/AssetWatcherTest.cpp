/*
 * Makes a folder of files, changes it between looks, and checks which paths the watcher reports.
 */
#include "tools/AssetWatcher.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace Morvane {
namespace {

namespace fs = std::filesystem;

TEST(AssetWatcher, FindsTheFilesWrittenMadeAndRemovedBetweenLooks) {
    // The process id keeps test programs running side by side out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("morvane-watch-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "levels");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // watcher looks.
    std::ofstream(folder / "levels" / "a.json") << "{}";
    std::ofstream(folder / "levels" / "b.json") << "{}";
    std::ofstream(folder / "notes.txt") << "not an asset";
    AssetWatcher watcher(folder, 0.5);
    EXPECT_TRUE(watcher.Poll(0.0).empty()) << "nothing changed since it was made";

    std::ofstream(folder / "levels" / "a.json") << "{\"edited\": true}";
    std::ofstream(folder / "catalogue.json") << "{}";
    fs::remove(folder / "levels" / "b.json");
    std::ofstream(folder / "notes.txt") << "still not an asset";
    fs::create_directories(folder / ".cache");
    std::ofstream(folder / ".cache" / "x.json") << "{}";
    EXPECT_TRUE(watcher.Poll(0.2).empty()) << "not yet time to look";
    // Reported paths are relative and sorted, a removed file included; the text file and the dot
    // folder stay out.
    EXPECT_EQ(watcher.Poll(0.6),
              (std::vector<std::string>{"catalogue.json", "levels/a.json", "levels/b.json"}));
    // Changes already reported are not reported again.
    EXPECT_TRUE(watcher.Check().empty());
    fs::remove_all(folder);
}

} // namespace
} // namespace Morvane
