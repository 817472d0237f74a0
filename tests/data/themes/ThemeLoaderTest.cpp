/*
 * Checks how theme files become theme data: the values read, the defaults for fields left out and
 * the exact fault for each mistake. LoadTheme runs each text through the loader under one file
 * label and one theme name; the label returns in the expected faults, and the name matters for the
 * default seed. The last test takes the shipped asset folder through the whole library instead,
 * and compares the finished level themes with one another.
 */
#include "data/themes/ThemeLoader.h"
#include "data/AssetCheck.h"
#include "data/AssetLibrary.h"
#include "level/LevelTheme.h"
#include "platform/core/Template.h"
#include "platform/render/Texture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

using namespace Morvane;

namespace {

constexpr const char* kThemeFile = "themes/dusk.json";

// The name is always "dusk", so two texts without a "seed" are the same theme to the loader and
// must get the same seed. The text has to be well-formed JSON, since it is parsed before the
// loader sees it.
ThemeData LoadTheme(const char* text, AssetFaults& faults) {
    return ThemeLoader::Load(JsonReader::Json::parse(text, nullptr, true, true), kThemeFile, "dusk", faults);
}

} // namespace

TEST(ThemeLoader, ReadsEveryFieldOfAThemeFile) {
    AssetFaults faults;
    const ThemeData theme = LoadTheme(R"({
        "sky": "#102030", "horizon": "#405060", "fog": "#708090", "fogStart": 50, "fogEnd": 400,
        "road": "#ff00ff",
        "ground": {"color": "#ff0000", "accent": "#00ff00", "pattern": "checker", "tiling": 6, "cells": 4},
        "scenery": [{"kind": "pine", "count": 12, "color": "#0000ff", "size": [2, 3]}, {"kind": "cloud", "count": 0}],
        "seed": 77
    })",
                                      faults);
    EXPECT_TRUE(faults.Empty()) << faults.Format("assets");
    // Two hex digits make a channel: 0x10, 0x20 and 0x30 are 16, 32 and 48. Alpha is not in the
    // text and comes out as 255, which is opaque.
    EXPECT_EQ(theme.sky, glm::vec4(16, 32, 48, 255) / 255.0f);
    EXPECT_EQ(theme.horizon, glm::vec4(64, 80, 96, 255) / 255.0f);
    EXPECT_EQ(theme.fog, glm::vec4(112, 128, 144, 255) / 255.0f);
    EXPECT_EQ(theme.fogStart, 50.0f);
    EXPECT_EQ(theme.fogEnd, 400.0f);
    EXPECT_EQ(theme.road, glm::vec4(1, 0, 1, 1));
    EXPECT_EQ(theme.ground.color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(theme.ground.accent, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(theme.ground.pattern, Engine::TexturePattern::Checker);
    EXPECT_EQ(theme.ground.tiling, 6.0f);
    EXPECT_EQ(theme.ground.cells, 4);
    // The cloud entry has a count of 0 and is still kept; zero is a valid count, not a missing
    // one.
    ASSERT_EQ(theme.scenery.size(), 2u);
    EXPECT_EQ(theme.scenery[0].kind, SceneryKind::Pine);
    EXPECT_EQ(theme.scenery[0].count, 12);
    EXPECT_EQ(theme.scenery[0].color, glm::vec4(0, 0, 1, 1));
    EXPECT_FALSE(theme.scenery[0].accent.has_value()) << "the kind's own accent";
    EXPECT_EQ(theme.scenery[0].size, glm::vec2(2, 3));
    EXPECT_EQ(theme.scenery[1].kind, SceneryKind::Cloud);
    EXPECT_EQ(theme.seed, 77u);

    // A colour alone is a plain ground; without a horizon the sky fades into the fog.
    const ThemeData plain = LoadTheme(R"({"ground": "#336699", "fog": "#eeeeee"})", faults);
    EXPECT_TRUE(faults.Empty()) << faults.Format("assets");
    EXPECT_EQ(plain.ground.pattern, Engine::TexturePattern::Solid);
    EXPECT_EQ(plain.ground.color, glm::vec4(0x33, 0x66, 0x99, 0xff) / 255.0f);
    // The text gives a fog but no horizon, so the horizon has to take the fog's colour and not a
    // fixed default.
    EXPECT_EQ(plain.horizon, plain.fog);
    EXPECT_TRUE(plain.scenery.empty());
    EXPECT_EQ(plain.seed, LoadTheme("{}", faults).seed) << "the same name, the same scatter";
}

TEST(ThemeLoader, NamesTheFileFieldAndWhatWasExpectedForEveryFault) {
    struct Case {
        const char* name;
        const char* text;
        const char* field;
        const char* expected;
    };
    // Each text holds exactly one mistake, and the message is compared word for word. The ground
    // may be a string or an object: the number 3 is told about both forms, while "grass" is read
    // as a colour and told only about that. A missing kind gets the same list as an unknown one
    // with "(missing)" added. A hint appears only for a near miss: "colr" is pointed to "color",
    // "tower" gets none.
    const Case cases[] = {
        {"BadHorizon", R"({"horizon": "pink"})", "horizon", R"(a colour "#rrggbb" or "#rrggbbaa")"},
        {"BadRoad", R"({"road": 7})", "road", R"(a colour "#rrggbb" or "#rrggbbaa")"},
        {"FogEndBeforeStart", R"({"fogStart": 100, "fogEnd": 80})", "fogEnd",
         "a number greater than fogStart, or 0 for no fog"},
        {"NegativeFogStart", R"({"fogStart": -5})", "fogStart", "a number from 0 to 5000"},
        {"GroundOfAnotherType", R"({"ground": 3})", "ground",
         R"(a colour "#rrggbb" or a ground object {"color", "accent", "pattern", "tiling"})"},
        {"GroundStringNotAColour", R"({"ground": "grass"})", "ground",
         R"(a colour "#rrggbb" or "#rrggbbaa")"},
        {"UnknownPattern", R"({"ground": {"pattern": "waves"}})", "ground.pattern",
         R"(one of "solid", "checker", "stripes", "noise", "speckle")"},
        {"ZeroTiling", R"({"ground": {"tiling": 0}})", "ground.tiling", "a number from 0.5 to 500"},
        {"TooManyCells", R"({"ground": {"cells": 500}})", "ground.cells", "a whole number from 1 to 64"},
        {"GroundFieldTypo", R"({"ground": {"colour": "#ffffff"}})", "ground.colour",
         R"(a known field (did you mean "color"?))"},
        {"SceneryNotAList", R"({"scenery": {"kind": "tree"}})", "scenery", "a list [ ... ] of objects"},
        {"UnknownKind", R"({"scenery": [{"kind": "tower", "count": 3}]})", "scenery[0].kind",
         R"(one of "tree", "pine", "bush", "rock", "flower", "coral", "seaweed", "cloud", "pillar", "island")"},
        {"MissingKind", R"({"scenery": [{"count": 3}]})", "scenery[0].kind",
         R"(one of "tree", "pine", "bush", "rock", "flower", "coral", "seaweed", "cloud", "pillar", "island" (missing))"},
        {"TooManyProps", R"({"scenery": [{"kind": "rock", "count": 5000}]})", "scenery[0].count",
         "a whole number from 0 to 1000"},
        {"UpsideDownSize", R"({"scenery": [{"kind": "rock", "count": 1, "size": [2, 1]}]})",
         "scenery[0].size", "two numbers [low, high], low no greater than high, each from 0.05 to 20"},
        {"PropFieldTypo", R"({"scenery": [{"kind": "rock", "count": 1, "colr": "#ffffff"}]})",
         "scenery[0].colr", R"(a known field (did you mean "color"?))"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        AssetFaults faults;
        LoadTheme(k.text, faults);
        // Exactly one fault, so a mistake that sets off a second message fails too. ASSERT,
        // because the next line reads the first entry; it also ends the test, so the cases after a
        // failing one do not run.
        ASSERT_EQ(faults.Count(), 1u) << faults.Format("assets");
        EXPECT_EQ(faults.All()[0], (AssetFault{kThemeFile, k.field, k.expected}));
    }

    // A prop without its kind or count is left out, the others stay.
    AssetFaults faults;
    const ThemeData theme =
        LoadTheme(R"({"scenery": [{"kind": "rock"}, {"kind": "tree", "count": 2}]})", faults);
    // The rock has no count and is dropped. The list closes up behind it, so the tree, second in
    // the file, is now at index 0.
    ASSERT_EQ(theme.scenery.size(), 1u);
    EXPECT_EQ(theme.scenery[0].kind, SceneryKind::Tree);
}

// The shipped themes load without a fault into distinct looks: each with its own ground texture,
// sky and scenery.
TEST(ShippedThemes, LoadIntoDistinctGroundsSkiesAndScenery) {
    const std::filesystem::path folder = std::filesystem::path(MORVANE_SOURCE_DIR) / "assets";
    AssetFaults faults;
    const auto library = AssetLibrary::Load(folder, faults);
    // Other folders' faults are let through, so a broken sound or model does not fail the themes.
    for (const AssetFault& fault : faults.All())
        EXPECT_FALSE(fault.file.starts_with("themes/")) << fault;
    // Sets drop duplicates: with three themes, a size of three below means that no two of them
    // share a value.
    std::set<std::string> names;
    std::set<std::uint64_t> grounds;
    std::set<std::string> skies;
    for (const auto& theme : library->LevelThemes()) {
        SCOPED_TRACE(theme->Name);
        names.insert(theme->Name);
        ASSERT_NE(theme->Texture, nullptr);
        ASSERT_NE(theme->Background, nullptr);
        grounds.insert(theme->Texture->Serial());
        const glm::vec4 average = theme->Texture->Average();
        // Joined into a string because a glm vector has no ordering for std::set to use. to_string
        // keeps six decimals, so skies closer than that count as the same.
        skies.insert(std::to_string(theme->Sky.r) + std::to_string(theme->Sky.g) +
                     std::to_string(theme->Sky.b));
        // Strictly greater, so a FogEnd of 0 with a FogStart of 0 or more fails: these themes are
        // expected to have fog.
        EXPECT_GT(theme->FogEnd, theme->FogStart);
        const ThemeData* data = library->FindTheme(theme->Name);
        ASSERT_NE(data, nullptr);
        EXPECT_FALSE(data->scenery.empty());
        EXPECT_NE(average, glm::vec4(1.0f)) << "a coloured ground";
    }
    // An exact set: a new shipped theme has to be added here, and the two counts below raised with
    // it.
    EXPECT_EQ(names, (std::set<std::string>{"clouds", "meadow", "reef"}));
    EXPECT_EQ(grounds.size(), 3u);
    EXPECT_EQ(skies.size(), 3u);
}
