/*
 * Runs the asset checks on real folders: a broken fixture, the shipped assets and a path that
 * doesn't exist. Validate is judged by its exit code and the text it writes to a stream,
 * LoadOrReport by its bool and its error text.
 */
#include "data/AssetCheck.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace Morvane {
namespace {

// The source tree this test was compiled from.
std::filesystem::path SourceTree() {
    return std::filesystem::path(MORVANE_SOURCE_DIR);
}

// The whole report is compared, so the wording, the order of the faults and the count in the
// heading all matter. A change to the fixture or to a message needs the same change here.
TEST(Validate, ListsEveryFaultOfTheBrokenFixtureAndFails) {
    const std::filesystem::path folder = SourceTree() / "tests/data/fixtures/broken";
    std::ostringstream out;
    EXPECT_EQ(AssetCheck::Validate(folder, out), AssetCheck::FAULT_EXIT_CODE);
    // Every fault line repeats this prefix, built from the same folder path that Validate
    // receives.
    const std::string file = folder.string() + "/levels/broken.json: ";
    EXPECT_EQ(out.str(),
              "3 fault(s) in the assets at " + folder.string() + ":\n" + file +
                  "offerSpecail: expected a known field (did you mean \"offerSpecial\"?)\n" + file +
                  "instance.roads[0].generators[0].informations[0].track: expected a track from 1 to 3 "
                  "(the generator's tracks)\n" +
                  file +
                  "instance.tapRoads: expected no tap-road finale in a level whose last road holds an "
                  "encounter (instance.roads[0].generators[0].informations[1])\n");
}

// Because the shipped assets are loaded too, a fault in them fails this test, and the report is
// printed with the failure.
TEST(Validate, StartUpRefusesFaultyAssetsAndAcceptsTheShippedOnes) {
    std::ostringstream err;
    EXPECT_FALSE(AssetCheck::LoadOrReport(SourceTree() / "tests/data/fixtures/broken", err));
    EXPECT_NE(err.str().find("The game cannot start: 3 fault(s)"), std::string::npos) << err.str();
    std::ostringstream quiet;
    EXPECT_TRUE(AssetCheck::LoadOrReport(SourceTree() / "assets", quiet)) << quiet.str();
    EXPECT_EQ(quiet.str(), "");
}

TEST(Validate, MissingFolderIsAFault) {
    std::ostringstream out;
    EXPECT_EQ(AssetCheck::Validate("/nonexistent/morvane-assets", out), AssetCheck::FAULT_EXIT_CODE);
    EXPECT_NE(out.str().find("expected an assets folder at /nonexistent/morvane-assets"), std::string::npos)
        << out.str();
}

} // namespace
} // namespace Morvane
