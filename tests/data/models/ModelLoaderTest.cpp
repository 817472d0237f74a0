// Model files: what a broken one reports, and how a model is built with an asset's colours.
#include "data/TempAssetFolder.h"

#include "data/AssetCheck.h"
#include "data/AssetLibrary.h"
#include "data/models/ModelBuilder.h"
#include "data/models/ModelFallbacks.h"
#include "data/models/ModelLoader.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MaterialOverrides.h"
#include "platform/render/MeshShape.h"
#include "platform/render/ShadowCaster.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace Morvane {
namespace {

// One row of the table: a model file's text, the exact fault list it must give and the number of
// parts left in the model. The two results are checked apart, because a fault does not always cost
// a part: BadSeat expects one fault and still one part.
struct ModelCase {
    std::string name;
    std::string json;
    std::vector<AssetFault> expected;
    std::size_t parts; // the parts that survive the faults
};

// GoogleTest finds this overload by the argument's namespace when it prints a parameter, so it has
// to stay in the namespace of ModelCase. Without it a failing case would be shown as a dump of raw
// bytes.
void PrintTo(const ModelCase& c, std::ostream* out) {
    *out << c.name;
}

// Serves as a label here: the JSON comes from the case's own text, and every expected fault
// carries this path as its file.
const char* kModelFile = "models/thing.json";

class ModelLoaderCase : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ModelLoaderCase, ReportsExactlyTheFaultAndKeepsTheSoundParts) {
    AssetFaults faults;
    const ModelData model = ModelLoader::Load(JsonReader::Json::parse(GetParam().json, nullptr, true, true),
                                              kModelFile, "thing", faults);
    // The whole list is compared, so a second fault, a missing one or another order fails as
    // surely as a wrong message.
    EXPECT_EQ(faults.All(), GetParam().expected);
    EXPECT_EQ(model.parts.size(), GetParam().parts);
}

// A std::string, so that + can splice it between raw literals in the table; two plain literals
// cannot be added.
const std::string kGoodPart = R"({"shape": "box", "size": [1, 1, 1]})";

// The cases pin down what each fault costs. A bad root or parts list leaves no parts; a missing or
// bad shape, size or colour drops its own part; an unknown field or a bad seat is reported and
// drops nothing. Indices count from zero: PartWithoutShape puts a good part first, so the fault is
// at parts[1] and one part is left. The lambda at the end turns each name into the test's suffix,
// so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Broken, ModelLoaderCase,
    ::testing::Values(
        ModelCase{"Sound",
                  R"({"parts": [)" + kGoodPart + R"(, {"shape": "sphere", "size": [1, 2, 3],
                  "center": [0, 1, 0], "rotation": [0, 90, 0], "color": "#ff0000"}], "seat": [0, 1, 0]})",
                  {},
                  2},
        ModelCase{"RootNotAnObject", "[]", {{kModelFile, "", "an object { ... }"}}, 0},
        ModelCase{"NoParts", "{}", {{kModelFile, "parts", "a list [ ... ] of parts (missing)"}}, 0},
        ModelCase{
            "EmptyParts", R"({"parts": []})", {{kModelFile, "parts", "a list of at least one part"}}, 0},
        ModelCase{
            "PartsNotAList", R"({"parts": {}})", {{kModelFile, "parts", "a list [ ... ] of objects"}}, 0},
        ModelCase{"PartWithoutShape",
                  R"({"parts": [)" + kGoodPart + R"(, {"size": [1, 1, 1]}]})",
                  {{kModelFile, "parts[1].shape",
                    R"(one of "box", "roundedBox", "sphere", "capsule", "cylinder", "cone" (missing))"}},
                  1},
        ModelCase{
            "UnknownShapeWithHint",
            R"({"parts": [{"shape": "sphre", "size": [1, 1, 1]}]})",
            {{kModelFile, "parts[0].shape",
              R"(one of "box", "roundedBox", "sphere", "capsule", "cylinder", "cone" (did you mean "sphere"?))"}},
            0},
        ModelCase{"PartWithoutSize",
                  R"({"parts": [{"shape": "box"}]})",
                  {{kModelFile, "parts[0].size", "three sizes [x, y, z] (missing)"}},
                  0},
        ModelCase{"FlatSize",
                  R"({"parts": [{"shape": "box", "size": [1, 0, 1]}]})",
                  {{kModelFile, "parts[0].size", "three sizes [x, y, z], each from 0.01 to 20"}},
                  0},
        ModelCase{"UnknownColourSlot",
                  R"({"parts": [{"shape": "box", "size": [1, 1, 1], "color": "bdoy"}]})",
                  {{kModelFile, "parts[0].color",
                    R"(one of "body", "accent", "dark", "light" or a colour "#rrggbb")"}},
                  0},
        ModelCase{"BadLiteralColour",
                  R"({"parts": [{"shape": "box", "size": [1, 1, 1], "color": "#12345"}]})",
                  {{kModelFile, "parts[0].color", R"(a colour "#rrggbb" or "#rrggbbaa")"}},
                  0},
        ModelCase{"UnknownPartField",
                  R"({"parts": [{"shape": "box", "size": [1, 1, 1], "centre": [0, 1, 0]}]})",
                  {{kModelFile, "parts[0].centre", R"(a known field (did you mean "center"?))"}},
                  1},
        ModelCase{"BadSeat",
                  R"({"parts": [)" + kGoodPart + R"(], "seat": [0, 1]})",
                  {{kModelFile, "seat", "a point of three numbers [x, y, z], each from -20 to 20"}},
                  1}),
    [](const ::testing::TestParamInfo<ModelCase>& info) { return info.param.name; });

// An asset names its model: a model file or a built-in solid; an unknown name stops the game.
TEST(ModelReference, AnUnknownModelIsAFaultOfTheFileThatNamesIt) {
    // The fault list below is compared whole, so the rest of this set has to load without faults:
    // the catalogue has an empty level list, and the weapon the hero names exists. The names under
    // test are a misspelt one (baest), a built-in solid (sphere), none at all (placeables/beast)
    // and one that matches nothing (boulder).
    const std::map<std::string, std::string> files{
        {"catalogue.json", R"({"levels": []})"},
        {"weapons/gun.json", "{}"},
        {"models/beast.json", R"({"parts": [{"shape": "box", "size": [1, 1, 1]}]})"},
        {"riders/hero.json", R"({"category": "land", "weapon": "gun", "model": "baest"})"},
        {"placeables/gem.json", R"({"kind": "gem", "model": "sphere"})"},
        {"placeables/beast.json", R"({"kind": "encounter"})"},
        {"placeables/rock.json", R"({"kind": "obstacle", "model": "boulder"})"},
    };
    Testing::TempAssetFolder folder(files);
    AssetFaults faults;
    // Load hands back a library even when it has found faults, which is what lets the sound
    // entries be looked up further down.
    const auto library = AssetLibrary::Load(folder.Path(), faults);
    // Both messages begin with this text and differ in the tail: "baest" is near enough to "beast"
    // to earn a hint, "boulder" is near to nothing and gets none.
    const std::string expected =
        R"(the name of a model file in models/ or one of "box", "sphere", "capsule", )"
        R"("cylinder", "plane")";
    EXPECT_EQ(faults.All(),
              (std::vector<AssetFault>{
                  {"riders/hero.json", "model",
                   expected + R"( (there is none named "baest"; did you mean "beast"?))"},
                  {"placeables/rock.json", "model", expected + R"( (there is none named "boulder"))"},
              }));
    // Without a "model" field an asset takes the model of its own name, if there is one.
    EXPECT_EQ(library->Placeables().at("beast").model, "beast");
    EXPECT_EQ(library->Placeables().at("gem").model, "sphere");
    // Ends the test if the model is not found, since the next line dereferences the result.
    ASSERT_TRUE(library->FindModel("sphere"));
    EXPECT_TRUE(library->FindModel("sphere")->builtIn);
    EXPECT_FALSE(library->FindModel("beast")->builtIn);
}

// GoogleTest makes a new fixture for each test, so every test starts with an empty scene of its
// own.
class ModelBuild : public ::testing::Test {
protected:
    // Six parts that cover the ways to be painted: Torso and Tail name no colour, Mane, Hoof and
    // Belly name the slots accent, dark and light, and Eye has a literal colour. MaterialOf counts
    // parts in this order, so Torso is 0 and Tail is 5.
    static ModelData Model() {
        AssetFaults faults;
        ModelData model = ModelLoader::Load(JsonReader::Json::parse(R"({"parts": [
            {"name": "Torso", "shape": "capsule", "size": [0.5, 1.5, 0.5], "center": [0, 1, 0], "rotation": [90, 0, 0]},
            {"name": "Mane", "shape": "box", "size": [0.1, 0.5, 0.1], "color": "accent"},
            {"name": "Hoof", "shape": "cylinder", "size": [0.2, 0.1, 0.2], "color": "dark"},
            {"name": "Belly", "shape": "sphere", "size": [0.4, 0.4, 0.4], "color": "light"},
            {"name": "Eye", "shape": "sphere", "size": [0.1, 0.1, 0.1], "color": "#102030"},
            {"name": "Tail", "shape": "box", "size": [0.1, 0.5, 0.1], "rotation": [0, 90, 0]}
        ]})"),
                                            "models/beast.json", "beast", faults);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns one.
        EXPECT_TRUE(faults.Empty());
        return model;
    }
    // Gives -1 in all channels when the renderer, its material or the colour property is missing.
    // No expected colour has that value, so a broken link shows up as a failed comparison and not
    // as a crash.
    static glm::vec4 BaseColor(const Engine::SceneObject& part) {
        const auto* renderer = part.GetComponent<Engine::Renderer>();
        return renderer && renderer->SharedMaterial()
                   ? renderer->SharedMaterial()->Properties().GetColor("_BaseColor", glm::vec4(-1.0f))
                   : glm::vec4(-1.0f);
    }
    Engine::Scene scene;
};

TEST_F(ModelBuild, EveryPartIsPlacedSizedAndPaintedWithTheAssetsColours) {
    const glm::vec4 body{0.8f, 0.4f, 0.2f, 1.0f}, accent{0.1f, 0.2f, 0.9f, 1.0f};
    const ModelPalette palette = ModelPalette::From(body, accent);
    const auto look = ModelLook::Make(Model(), palette, "beast");
    Engine::SceneObject& root = scene.CreateObject("Visuals");
    look->Build(root);

    // The shadow caster that Build also adds is looked up on the root itself in the next test, so
    // the children here are the parts and nothing else. ASSERT, because the lookups by name below
    // are dereferenced.
    ASSERT_EQ(root.Children().size(), 6u);
    Engine::SceneObject* torso = root.Find("Torso");
    ASSERT_TRUE(torso);
    const auto* shape = torso->GetComponent<Engine::MeshShape>();
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->kind, Engine::MeshKind::Capsule);
    EXPECT_EQ(shape->size, glm::vec3(0.5f, 1.5f, 0.5f));
    EXPECT_EQ(torso->LocalPosition(), glm::vec3(0, 1, 0));
    // Turned 90 degrees about X: the capsule's length lies along the model's forward axis.
    const glm::vec3 along = torso->LocalRotation() * glm::vec3(0, 1, 0);
    // Turning (0, 1, 0) by 90 degrees about X gives (0, cos 90, sin 90) = (0, 0, 1). The tolerance
    // takes up the rounding of the quaternion.
    EXPECT_NEAR(along.z, 1.0f, 1e-5f);

    // Torso and Tail have no "color" in the file, so the body colour has to be the default.
    EXPECT_EQ(BaseColor(*torso), body);
    EXPECT_EQ(BaseColor(*root.Find("Tail")), body);
    EXPECT_EQ(BaseColor(*root.Find("Mane")), accent);
    // Dark and light are shades the palette derives, so they are compared with the palette and not
    // with fixed numbers.
    EXPECT_EQ(BaseColor(*root.Find("Hoof")), palette.dark);
    EXPECT_EQ(BaseColor(*root.Find("Belly")), palette.light);
    // The six digits are three bytes, each divided by 255: 0x10 is 16, so red is 16 / 255. With no
    // alpha digits the colour is opaque.
    EXPECT_EQ(BaseColor(*root.Find("Eye")), glm::vec4(0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1.0f));
    // Parts of one colour share one material; copies of the look share them all.
    EXPECT_EQ(look->MaterialOf(0), look->MaterialOf(5));
    Engine::SceneObject& copy = scene.CreateObject("Copy");
    look->Build(copy);
    // Compares the materials themselves, not their colours: two equal but separate materials would
    // fail.
    EXPECT_EQ(copy.Find("Mane")->GetComponent<Engine::Renderer>()->SharedMaterial(),
              root.Find("Mane")->GetComponent<Engine::Renderer>()->SharedMaterial());
}

// A glossy model's materials carry its gloss; a part with a gloss of its own (an eye) gets a
// material of its own even in a shared colour slot. The built model stands on a soft shadow as
// wide as its parts reach, and a second build on the same object adds no second one.
TEST_F(ModelBuild, GlossReachesTheMaterialsAndTheModelCastsAShadowAsWideAsItsParts) {
    AssetFaults faults;
    const ModelData model = ModelLoader::Load(JsonReader::Json::parse(R"({"shine": 0.6, "parts": [
        {"name": "Body", "shape": "roundedBox", "size": [1.0, 1.0, 2.0], "center": [0, 1, 0]},
        {"name": "Snout", "shape": "sphere", "size": [0.4, 0.4, 0.4], "center": [0, 1, 1.3]},
        {"name": "Eye", "shape": "sphere", "size": [0.1, 0.1, 0.1], "center": [0.3, 1.2, 1.2], "shine": 1},
        {"name": "Horn", "shape": "cone", "size": [0.1, 0.4, 0.1], "center": [0, 1.8, 1.0], "shine": 0}
    ]})"),
                                              "models/beast.json", "beast", faults);
    ASSERT_TRUE(faults.Empty());
    // No part names a colour, so all four take the body's; gloss alone can then tell their
    // materials apart.
    const auto look = ModelLook::Make(model, ModelPalette::From(glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)), "beast");
    // The fallback of -1 marks a material that does not set the property, which a gloss of 0 could
    // not be told from otherwise.
    const auto gloss = [&](std::size_t part) {
        return look->MaterialOf(part)->Properties().GetFloat("_Smoothness", -1.0f);
    };
    // Part 0 has no "shine" of its own and takes the 0.6 of the whole model.
    EXPECT_FLOAT_EQ(gloss(0), 0.6f);
    EXPECT_EQ(look->MaterialOf(0), look->MaterialOf(1)) << "the body's colour and gloss: one material";
    EXPECT_FLOAT_EQ(gloss(2), 1.0f);
    EXPECT_NE(look->MaterialOf(2), look->MaterialOf(0));
    EXPECT_FLOAT_EQ(gloss(3), -1.0f) << "a matt part sets no gloss";

    Engine::SceneObject& root = scene.CreateObject("Visuals");
    look->Build(root);
    const auto* caster = root.GetComponent<Engine::ShadowCaster>();
    ASSERT_TRUE(caster);
    // Across: the body's half width 0.5; along: the snout reaches 1.3 + 0.2 forward. A little
    // wider than that, so the shadow shows around the feet.
    EXPECT_GT(caster->halfWidth, 0.5f);
    // The eye reaches only 0.3 + 0.05 = 0.35 to the side, so the body decides the width. The
    // bounds leave room to tune the margin, up to 0.2 here and 0.3 along.
    EXPECT_LT(caster->halfWidth, 0.7f);
    // The reach is taken from the root's origin. The model spans -1.0 to 1.5 along its length, and
    // half of that span, 1.25, would be too short for the snout.
    EXPECT_GT(caster->halfLength, 1.5f);
    EXPECT_LT(caster->halfLength, 1.8f);
    look->Build(root);
    std::vector<Engine::ShadowCaster*> casters;
    // The search takes in the root, where the caster sits, so a second caster on it or on a part
    // would raise the count.
    root.GetComponentsInChildren(casters, true);
    EXPECT_EQ(casters.size(), 1u);
}

// One model serves every asset that names it, each in its own colours; the shades follow the body.
TEST(ModelPaletteTest, TheShadesFollowTheBodyAndAGivenAccentWins) {
    const glm::vec4 red{0.9f, 0.1f, 0.1f, 1.0f}, grey{0.5f, 0.5f, 0.5f, 1.0f};
    const ModelPalette fromRed = ModelPalette::From(red), fromGrey = ModelPalette::From(grey);
    // Alpha is left out of the sum. Red adds up to 1.1 and grey to 1.5, so both have room for a
    // darker and a lighter shade.
    auto brightness = [](const glm::vec4& c) { return c.r + c.g + c.b; };
    for (const ModelPalette* palette : {&fromRed, &fromGrey}) {
        EXPECT_LT(brightness(palette->dark), brightness(palette->body));
        EXPECT_GT(brightness(palette->light), brightness(palette->body));
        // Grey is the hard case: it has no hue, so an accent made by turning the hue alone would
        // be the same grey again.
        EXPECT_NE(palette->accent, palette->body);
        EXPECT_EQ(palette->accent.a, 1.0f);
    }
    EXPECT_NE(fromRed.accent, fromGrey.accent);
    EXPECT_EQ(ModelPalette::From(red, grey).accent, grey);
}

// The built-in rider's models read whole: a mount with a seat and the figure on it.
TEST(ModelFallbacksTest, TheBuiltInMountAndFigureReadWhole) {
    // Lower bounds, so parts can be added to the built-in models without touching this test.
    EXPECT_GE(ModelFallbacks::Mount().parts.size(), 10u);
    // Checks that a seat is there, not where it is.
    EXPECT_TRUE(ModelFallbacks::Mount().seat);
    EXPECT_GE(ModelFallbacks::Figure().parts.size(), 6u);
}

} // namespace
} // namespace Morvane
