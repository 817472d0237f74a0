// The balance report: one level played headless by the autoplay and where its rider fell, and the
// row a level's plays make.
#include "app/BalanceReport.h"
#include "data/AssetCheck.h"
#include "data/AssetLibrary.h"
#include "data/TempAssetFolder.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Morvane {
namespace {

// The row of a level: the share won, mean and spread of what the plays paid and took, and the
// deaths counted by where they came.
TEST(BalanceReport, ARowSumsUpTheLevelsPlays) {
    std::vector<BalanceReport::Play> plays(4);
    plays[0] = {true, 10, 1, 30.0f, 80, "", "land normal"};
    plays[1] = {false, 4, 0, 20.0f, 0, "fight", "land normal"};
    plays[2] = {false, 6, 1, 10.0f, 0, "obstacle", "land normal"};
    plays[3] = {false, 0, 0, 0.0f, 40, "boss", "land normal"};
    const BalanceReport::Row row = BalanceReport::Summarise(2, "orchard", plays);
    EXPECT_EQ(row.kind, "land normal");
    EXPECT_EQ(row.plays, 4);
    EXPECT_EQ(row.wins, 1);
    EXPECT_DOUBLE_EQ(row.gemsMean, 5.0);
    EXPECT_NEAR(row.gemsSpread, 3.6056, 1e-3); // sqrt(13)
    EXPECT_DOUBLE_EQ(row.keysMean, 0.5);
    EXPECT_DOUBLE_EQ(row.keysSpread, 0.5);
    EXPECT_DOUBLE_EQ(row.timeMean, 15.0);
    EXPECT_DOUBLE_EQ(row.lowestHpMean, 30.0);
    EXPECT_EQ(row.fightDeaths, 1);
    EXPECT_EQ(row.obstacleDeaths, 1);
    EXPECT_EQ(row.bossDeaths, 1);

    std::ostringstream out;
    BalanceReport::Print({row}, out);
    EXPECT_NE(out.str().find("deaths: fight obstacle boss"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("    2 orchard       land normal       25%      5 ± 4 "), std::string::npos)
        << out.str();
}

// One play on a short course: a wall the rider cannot get round kills it on an obstacle, a monster
// that fires hard kills it in the fight, an empty course is won in the duel.
TEST(BalanceReport, APlayTellsWhereTheRiderFell) {
    struct Case {
        const char* name;
        const char* roads;
        const char* death;
    };
    const Case cases[] = {
        {"wall", R"([{ "generators": [{ "from": 0.4, "to": 0.5, "slots": 1, "informations": [
            {"axis": "horizontal", "track": 1, "template": "wall", "count": 5}] }] }])",
         "obstacle"},
        {"gunner", R"([{ "generators": [{ "from": 0.4, "to": 0.5, "slots": 1, "informations": [
            {"track": 3, "template": "gunner"}] }] }])",
         "fight"},
        {"empty", "[{}]", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::TempAssetFolder folder({
            {"catalogue.json", R"({"levels": ["course"], "riders": {"default": "runner"}})"},
            {"weapons/gun.json", R"({"fireRate": 0.1, "reload": [0.1, 0.1]})"},
            {"weapons/cannon.json",
             R"({"fireRate": 0.05, "reload": [0.05, 0.05], "bullet": {"damage": 100, "speed": 60}})"},
            {"riders/runner.json", R"({"category": "land", "weapon": "gun", "forwardSpeed": 12})"},
            {"placeables/wall.json", R"({"kind": "obstacle", "damage": 100, "size": [2.5, 2, 1]})"},
            {"placeables/gunner.json",
             R"({"kind": "encounter", "health": 100, "weapon": "cannon", "startDelay": 0.1, "newDelay": 0})"},
            {"placeables/ogre.json", R"({"kind": "encounter"})"},
            {"levels/course.json",
             std::string(
                 R"({"category": "land", "sides": {"min": -1, "max": 1}, "instance": {"path": {"points": [[0,0,0],[0,0,60]]}, "roads": )") +
                 c.roads + R"(, "boss": {"template": "ogre"}}})"},
        });
        AssetFaults faults;
        const auto library = AssetCheck::Load(folder.Path(), faults);
        ASSERT_TRUE(library && faults.Empty()) << faults.Format("");
        const BalanceReport::Play play = BalanceReport::PlayLevel(*library, 0, 1, 1.0f, 1.0f / 60.0f);
        EXPECT_EQ(play.death, c.death);
        EXPECT_EQ(play.won, std::string(c.death).empty());
        EXPECT_EQ(play.kind, std::string(c.name) == "gunner" ? "land legendary" : "land normal");
    }
}

} // namespace
} // namespace Morvane
