/*
 * Checks the amounts, the stop point and the tints that a row of finale markers works out from a
 * min-max range, a percentage and a gradient. The fixture builds the row under an offset parent,
 * sets these inputs, starts the scene and then calls Initialize, which fills the labels and the
 * stop data. Tinting takes a separate SetColors call. Results are read back through a label stub
 * and the renderers' colours, while the range's arithmetic has a table of its own.
 */
#include "level/TapRoads.h"
#include "flow/ITextLabel.h"
#include "level/TapRoad.h"
#include "level/TapRoadsMinMax.h"
#include "level/TextureColorChanger.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MaterialOverrides.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Morvane;

namespace {

// Label stub that keeps the last text it was given. Its colour is a constant white and SetColor
// drops its argument, so tinting can't be observed through it.
class TestLabel : public Engine::Component, public ITextLabel {
public:
    void SetText(std::string_view text) override { Text = std::string(text); }
    glm::vec4 Color() const override { return glm::vec4(1.0f); }
    void SetColor(const glm::vec4&) override {}
    std::string Text;
};

// On this ramp the red channel equals the position on the gradient, so a grey read back is the
// marker's place in the row.
const GradientKeys kBlackToWhite = {{0.0f, glm::vec4(0, 0, 0, 1)}, {1.0f, glm::vec4(1, 1, 1, 1)}};

// A finale as a level template lays it out: markers in a row along z, each with its label and a
// tinted mesh below it.
struct TapRoadsTest : ::testing::Test {
    Engine::Scene scene;
    Engine::MemorySettings settings;
    TapRoads* roads = nullptr;
    std::vector<TestLabel*> labels;
    std::vector<Engine::Renderer*> meshes;

    TapRoadsTest() { scene.SetSettings(&settings); }

    void Build(const std::vector<float>& markerZ, int min, int max, float percentage) {
        Engine::SceneObject& finale = scene.CreateObject("TapRoads");
        // The offset of -7 makes a stop point given in local instead of world space fail the
        // checks.
        finale.SetPosition({0, 0, -7});
        roads = &finale.AddComponent<TapRoads>();
        roads->SetMinMax(TapRoadsMinMax(min, max));
        roads->SetPercentage(percentage);
        roads->SetGradient(kBlackToWhite);
        // Labels and meshes are appended in marker order, so an index into Shown or Grey is the
        // marker's index. A second Build in one test would add to the same lists.
        for (std::size_t i = 0; i < markerZ.size(); ++i) {
            Engine::SceneObject& marker = scene.CreateObject("TapRoad " + std::to_string(i + 1), &finale);
            marker.SetLocalPosition({0, 0, markerZ[i]});
            auto& label = scene.CreateObject("Label", &marker).AddComponent<TestLabel>();
            marker.AddComponent<TapRoad>().SetText(&label);
            Engine::SceneObject& mesh = scene.CreateObject("Mesh", &marker);
            meshes.push_back(&mesh.AddComponent<Engine::Renderer>());
            mesh.AddComponent<TextureColorChanger>();
            labels.push_back(&label);
        }
        scene.Start();
        roads->Initialize();
    }

    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const TestLabel* label : labels)
            out.push_back(label->Text);
        return out;
    }
    // The -1 lies outside the gradient's 0 to 1, so a mesh without a tint can't pass for black.
    float Grey(std::size_t i) const { return meshes[i]->GetColor("_BaseColor", glm::vec4(-1)).r; }
};

} // namespace

TEST(TapRoadsMinMaxTest, ValueIsTheRoundedClampedLerpWithHalvesToEven) {
    struct Case {
        int min, max;
        float percentage;
        int value;
    };
    const Case cases[] = {
        {10, 50, 0.0f, 10},  {10, 50, 0.25f, 20}, {10, 50, 0.75f, 40},
        {10, 50, 1.0f, 50},  {10, 50, 1.5f, 50},  // above 1 is 1
        {10, 50, -1.0f, 10}, {0, 5, 0.5f, 2},     // 2.5 goes to the even 2
        {0, 7, 0.5f, 4},                          // 3.5 goes to the even 4
        {0, 10, 0.33f, 3},   {50, 10, 0.25f, 40}, // a range set the wrong way round still lerps
    };
    for (const Case& k : cases) {
        EXPECT_EQ(TapRoadsMinMax(k.min, k.max).GetValueBasedOnPercentage(k.percentage), k.value)
            << k.min << ".." << k.max << " at " << k.percentage;
    }
    const TapRoadsMinMax negative(-5, -1);
    EXPECT_EQ(negative.Min(), 0);
    EXPECT_EQ(negative.Max(), 0);
}

TEST_F(TapRoadsTest, MarkersShowAmountsFromMinToMaxAndTheStopPointLiesBetweenFirstAndLast) {
    // Five markers make four steps of (50 - 10) / 4 = 10 gems each.
    Build({0, 10, 20, 30, 40}, 10, 50, 0.5f);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"10", "20", "30", "40", "50"}));
    EXPECT_EQ(roads->Roads().back()->Gems(), 50);
    EXPECT_FLOAT_EQ(roads->Data.Position.z, -7.0f + 20.0f) << "half way, in world space";
    EXPECT_EQ(roads->Data.Gems, 30);
}

TEST_F(TapRoadsTest, PercentageAboveOneStopsAtTheLastMarkerAndPaysItsAmount) {
    // 1.7 counts as 1 for both results: the stop is at 40 in the row and not 68, and the amount is
    // 50 and not 10 + 40 * 1.7 = 78.
    Build({0, 10, 20, 30, 40}, 10, 50, 1.7f);
    EXPECT_FLOAT_EQ(roads->Data.Position.z, -7.0f + 40.0f);
    EXPECT_EQ(roads->Data.Gems, 50);
}

TEST_F(TapRoadsTest, MeshesAreTintedAlongTheGradientByTheirPlaceInTheRow) {
    Build({0, 10, 20}, 10, 50, 0.5f);
    roads->SetColors();
    EXPECT_FLOAT_EQ(Grey(0), 0.0f);
    EXPECT_FLOAT_EQ(Grey(1), 0.5f);
    EXPECT_FLOAT_EQ(Grey(2), 1.0f);
}

TEST_F(TapRoadsTest, ASingleMarkerShowsMinAndTakesTheGradientsStart) {
    // First and last marker are the same here, so the stop is at -7 + 12 = 5 and the marker's
    // place in the row is 0. The amount doesn't depend on the markers: 10 + 40 * 0.5 = 30.
    Build({12}, 10, 50, 0.5f);
    roads->SetColors();
    EXPECT_EQ(Shown(), std::vector<std::string>{"10"});
    EXPECT_FLOAT_EQ(roads->GetPercentageAtRoad(0), 0.0f);
    EXPECT_FLOAT_EQ(roads->Data.Position.z, 5.0f);
    EXPECT_EQ(roads->Data.Gems, 30) << "the stop point's amount still follows the percentage";
    EXPECT_FLOAT_EQ(Grey(0), 0.0f);
}

TEST_F(TapRoadsTest, AFinaleWithoutMarkersStopsAtItsOwnPlaceAndColouringBeforeInitializeIsSafe) {
    Engine::SceneObject& finale = scene.CreateObject("TapRoads");
    finale.SetPosition({3, 0, 9});
    Engine::SceneObject& mesh = scene.CreateObject("Mesh", &finale);
    Engine::Renderer& renderer = mesh.AddComponent<Engine::Renderer>();
    mesh.AddComponent<TextureColorChanger>();
    TapRoads& tap = finale.AddComponent<TapRoads>();
    tap.SetGradient(kBlackToWhite);
    tap.SetMinMax(TapRoadsMinMax(4, 8));
    scene.Start();
    tap.SetColors(); // no Initialize: the changers are still found
    EXPECT_FLOAT_EQ(renderer.GetColor("_BaseColor", glm::vec4(-1)).r, 0.0f);
    // Without markers the stop falls back to the finale's own position, and as no percentage was
    // set, the amount is the range's min.
    tap.Initialize();
    EXPECT_EQ(tap.Data.Position, glm::vec3(3, 0, 9));
    EXPECT_EQ(tap.Data.Gems, 4);
}
