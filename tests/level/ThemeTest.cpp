/*
 * Checks how a level's theme reaches the scene: ground textures, background scenery, sky and fog.
 * Apart from two direct UpdateTheme calls, a test builds a level, starts the scene and then calls
 * Initialize on the level's prefab. That takes the theme from the level, or from the catalogue
 * when the level repeats, and hands it to the themable components, which need not lie under that
 * level's root. A level whose theme is null leaves the look as it was. Textures are compared by
 * pointer, so a match means the same texture object.
 */
#include "LevelFixtures.h"

#include "flow/Level.h"
#include "level/AllThemes.h"
#include "level/AtmosphereTheme.h"
#include "level/BackgroundTheme.h"
#include "level/LevelBackgroundTheme.h"
#include "level/LevelTheme.h"
#include "level/SceneryClearance.h"
#include "level/TapRoads.h"
#include "level/TextureTheme.h"
#include "platform/core/Template.h"
#include "platform/render/MaterialOverrides.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>

#include <set>

using namespace Morvane;
using namespace LevelFixtures;

namespace {

std::shared_ptr<Engine::Material> Material(const std::string& name) {
    return std::make_shared<Engine::Material>(name);
}

// The ground texture a renderer shows under "_BaseMap", or none.
const Engine::Texture* Ground(const Engine::Renderer& renderer) {
    return renderer.GetTexture(TextureTheme::PROPERTY_TEXTURE_ID());
}

std::shared_ptr<const Engine::Texture> Texture(const glm::vec4& color) {
    Engine::TextureDesc desc;
    desc.first = color;
    desc.size = 2;
    return Engine::Texture::Make(desc);
}

// Scenery as a theme's background template builds it: scaled by two, with an environment mesh
// dressed by its own texture theme.
Engine::Template Hills() {
    // The root's scale of 2 lets a test tell the template's own scale from a computed one. The
    // texture theme sits on the root and paints the mesh in the child below it, whose material has
    // to be named exactly "Environment" for that.
    return Engine::Template("Hills", [](Engine::SceneObject& root) {
        root.SetLocalScale(glm::vec3(2.0f));
        Engine::SceneObject& mesh = root.GetScene().CreateObject("Ground", &root);
        mesh.AddComponent<Engine::Renderer>(Material("Environment"));
        root.AddComponent<TextureTheme>();
    });
}

struct ThemeTest : ::testing::Test {
    Engine::Scene scene;
    Engine::MemorySettings settings;
    // Declared before the two themes because members are initialised in the order of their
    // declaration and both themes take this pointer. Ice and lava so share one scenery template
    // and differ in name and texture.
    std::shared_ptr<const Engine::Template> hills = std::make_shared<const Engine::Template>(Hills());
    std::shared_ptr<const LevelTheme> ice = std::make_shared<const LevelTheme>(
        LevelTheme{"Ice", Texture(glm::vec4(0.8f, 0.9f, 1.0f, 1.0f)), hills});
    std::shared_ptr<const LevelTheme> lava = std::make_shared<const LevelTheme>(
        LevelTheme{"Lava", Texture(glm::vec4(1.0f, 0.3f, 0.0f, 1.0f)), hills});

    ThemeTest() { scene.SetSettings(&settings); }

    // A background theme sizing its scenery by a straight path whose ends lie `length` apart.
    static BackgroundTheme& AddBackground(Engine::Scene& scene, float length) {
        // The spline hangs on an object of its own, apart from the level's path, so the test
        // chooses the length freely. It climbs from y 0 to 4 with its middle at y 2, which tells
        // scenery put on the ground from scenery put at the path's height.
        Engine::SceneObject& path = scene.CreateObject("BackgroundPath");
        const glm::vec3 points[] = {{0, 0, 0}, {0, 2, length / 2}, {0, 4, length}};
        auto& spline = path.AddComponent<Engine::PathSpline>();
        spline.SetPoints(points);
        auto& background = scene.CreateObject("Backgrounds").AddComponent<BackgroundTheme>();
        background.SetSpline(&spline);
        return background;
    }

    // The theme may be null, for a level that brings none of its own. With `repeating` set, the
    // catalogue supplies the theme instead.
    std::shared_ptr<Level> LevelWith(std::shared_ptr<const LevelTheme> theme, bool repeating = false) {
        auto level = std::make_shared<Level>();
        level->SetTheme(std::move(theme));
        level->Initialize(3, repeating);
        return level;
    }
};

} // namespace

TEST_F(ThemeTest, TheGroundTextureGoesOnlyOnRenderersWhoseMaterialIsExactlyEnvironment) {
    Engine::SceneObject& ground = scene.CreateObject("Ground");
    auto& environment =
        scene.CreateObject("A", &ground).AddComponent<Engine::Renderer>(Material("Environment"));
    auto& longer = scene.CreateObject("B", &ground).AddComponent<Engine::Renderer>(Material("Environment 2"));
    auto& other = scene.CreateObject("C", &ground).AddComponent<Engine::Renderer>(Material("Water"));
    // This renderer has no material, so there is no name to match and it has to be passed over.
    auto& bare = scene.CreateObject("D", &ground).AddComponent<Engine::Renderer>();
    // A tint the environment mesh already had stays next to the texture.
    Engine::MaterialPropertyBlock tint;
    tint.SetColor("_Color", glm::vec4(0.5f));
    environment.SetPropertyBlock(tint);
    TextureTheme& theme = ground.AddComponent<TextureTheme>();
    scene.Start();
    // The null prefab shows that painting needs just the theme and the renderers below the
    // component's own object.
    theme.UpdateTheme(*ice, nullptr);

    EXPECT_EQ(Ground(environment), ice->Texture.get());
    EXPECT_EQ(environment.GetColor("_Color"), glm::vec4(0.5f));
    EXPECT_EQ(Ground(longer), nullptr) << "the name must match exactly";
    EXPECT_EQ(Ground(other), nullptr);
    EXPECT_EQ(Ground(bare), nullptr);
}

TEST_F(ThemeTest, TheBackgroundSitsMidPathAndGrowsWithLongPathsAndTapRoads) {
    struct Case {
        float length;
        bool tapRoads;
        float scale;
    };
    // A path longer than 920 sets the scale itself: 1840 / 920 + 1 = 3 replaces the template's 2
    // and isn't multiplied by it. At 900 the template's 2 stays. A tap-road finale multiplies
    // either result by 9.5, giving 2 * 9.5 = 19 and 3 * 9.5 = 28.5.
    const Case cases[] = {
        {1840.0f, false, 3.0f}, // 1840 / 920 + 1
        {900.0f, false, 2.0f},  // within one background: the template's own scale
        {900.0f, true, 19.0f},  // 9.5 times that behind a tap-road finale
        {1840.0f, true, 28.5f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.length << (k.tapRoads ? " with tap roads" : ""));
        // A scene for each case keeps the background and the finale of one case out of the next.
        Engine::Scene local;
        local.SetSettings(&settings);
        LevelLayout layout = BuildLevel(local, 1);
        // The finale goes under the level's root, and before Initialize, because the background's
        // scale is worked out during that call.
        if (k.tapRoads) local.CreateObject("TapRoads", layout.root).AddComponent<TapRoads>();
        BackgroundTheme& background = AddBackground(local, k.length);
        local.Start();
        layout.prefab->Initialize(LevelWith(ice));

        Engine::SceneObject* placed = background.Background();
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->Name(), "5");
        EXPECT_EQ(placed->Parent(), &background.Object());
        EXPECT_NEAR(placed->LocalPosition().y, 0.0f, 1e-4f) << "on the ground below the path's middle";
        EXPECT_NEAR(placed->LocalPosition().z, k.length / 2, 1e-2f);
        EXPECT_NEAR(placed->LocalScale().x, k.scale, 1e-4f);
        EXPECT_EQ(placed->LocalScale(), glm::vec3(placed->LocalScale().x)) << "uniform";
        // The scenery and its texture theme come into being during the theme update itself, when
        // the template is instantiated, so this checks that the newly built part receives the
        // theme as well.
        const auto* mesh = placed->Find("Ground")->GetComponent<Engine::Renderer>();
        EXPECT_EQ(Ground(*mesh), ice->Texture.get()) << "the scenery wears the theme too";
    }
}

TEST_F(ThemeTest, EachBuildReplacesTheBackgroundAndALevelWithoutAThemeKeepsTheLook) {
    LevelLayout first = BuildLevel(scene, 1, "First");
    LevelLayout second = BuildLevel(scene, 1, "Second");
    BackgroundTheme& background = AddBackground(scene, 100.0f);
    auto& ground =
        scene.CreateObject("Ground", first.root).AddComponent<Engine::Renderer>(Material("Environment"));
    scene.CreateObject("Ground").AddComponent<TextureTheme>(); // a themable with nothing to paint
    first.root->AddComponent<TextureTheme>();
    scene.Start();

    first.prefab->Initialize(LevelWith(ice));
    Engine::SceneObject* placed = background.Background();
    second.prefab->Initialize(LevelWith(nullptr));
    EXPECT_EQ(background.Background(), placed) << "no theme: nothing placed, nothing removed";
    EXPECT_EQ(Ground(ground), ice->Texture.get());

    // The painted ground lies under the first level's root while the second level is initialised,
    // so an update reaches themables across the scene and not just those of its own level.
    second.prefab->Initialize(LevelWith(lava));
    // The replaced background may still hang under its parent until a step frees it, so the
    // children are counted after one.
    scene.Step(1.0f / 60);
    EXPECT_EQ(Ground(ground), lava->Texture.get());
    EXPECT_EQ(background.Object().Children().size(), 1u) << "one background per level, not one per build";
    EXPECT_NE(background.Background(), nullptr);

    // Without a spline there is no middle to place the scenery at and no length to scale it by, so
    // nothing is built although the theme has a background.
    BackgroundTheme& pathless = scene.CreateObject("Pathless").AddComponent<BackgroundTheme>();
    pathless.UpdateTheme(*ice, second.prefab);
    EXPECT_EQ(pathless.Background(), nullptr);
}

TEST_F(ThemeTest, ARepeatingLevelWearsARandomThemeFromTheCatalogue) {
    std::set<std::string> seen;
    // Fixed seeds make the picks repeatable from run to run. Sixteen of them leave ample room for
    // both themes to turn up: with even odds, the same theme sixteen times in a row has a chance
    // of 2 / 65536.
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        Engine::Scene local;
        local.SetSettings(&settings);
        local.GetRandom().Seed(seed);
        local.CreateObject("Themes").AddComponent<AllThemes>().SetThemes({ice, lava});
        LevelLayout layout = BuildLevel(local, 1);
        auto& ground =
            local.CreateObject("Ground", layout.root).AddComponent<Engine::Renderer>(Material("Environment"));
        layout.root->AddComponent<TextureTheme>();
        local.Start();
        layout.prefab->Initialize(LevelWith(nullptr, true)); // its own theme does not count
        const Engine::Texture* shown = Ground(ground);
        // The level's own theme is null, so a texture on the ground must have come from the
        // catalogue.
        ASSERT_TRUE(shown == ice->Texture.get() || shown == lava->Texture.get());
        seen.insert(shown == ice->Texture.get() ? "Ice" : "Lava");
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Ice", "Lava"}));

    // An empty catalogue gives null rather than an entry, and the call needs no started scene.
    Engine::Scene empty;
    AllThemes& none = empty.CreateObject("Themes").AddComponent<AllThemes>();
    EXPECT_EQ(none.GetRandom(), nullptr);
}

TEST_F(ThemeTest, TheSkyAndFogOfTheLevelsThemeReachTheRenderSettings) {
    // Texture and scenery are null, so the checks below show that sky and fog are applied without
    // either.
    LevelTheme dusk{"Dusk", nullptr, nullptr};
    dusk.Sky = {0.5f, 0.4f, 0.9f, 1.0f};
    dusk.Horizon = {1.0f, 0.8f, 0.9f, 1.0f};
    dusk.Fog = {0.9f, 0.85f, 0.95f, 1.0f};
    dusk.FogStart = 75.0f;
    dusk.FogEnd = 300.0f;
    LevelLayout layout = BuildLevel(scene, 1);
    scene.CreateObject("Atmosphere").AddComponent<AtmosphereTheme>();
    scene.Start();
    // Hides the fixture's member of the same name: from here on `settings` means the scene's
    // render settings. It is a reference, so it shows each change made by a later Initialize.
    Engine::RenderSettings& settings = Engine::RenderSettings::Of(scene);
    // Taken as copies, since comparing through the reference would compare the values with
    // themselves.
    const glm::vec4 skyBefore = settings.skyTop;
    const float fogEndBefore = settings.fogEnd;

    layout.prefab->Initialize(LevelWith(nullptr));
    EXPECT_EQ(settings.skyTop, skyBefore) << "no theme: the sky stays";
    EXPECT_EQ(settings.fogEnd, fogEndBefore);

    layout.prefab->Initialize(LevelWith(std::make_shared<const LevelTheme>(dusk)));
    EXPECT_EQ(settings.skyTop, dusk.Sky);
    EXPECT_EQ(settings.skyHorizon, dusk.Horizon);
    EXPECT_EQ(settings.fogColor, dusk.Fog);
    EXPECT_EQ(settings.fogStart, 75.0f);
    EXPECT_EQ(settings.fogEnd, 300.0f);
}

// The scene's background takes each new level's own path, lies along it, and clears the props
// that stand on the course while keeping those beside it.
TEST_F(ThemeTest, TheSceneBackgroundFollowsEachLevelsPathAndClearsItsCourse) {
    // The props are laid out around the template's origin, which ends up at the middle of the
    // path: one stands on the course line and the other 40 units to the side.
    const auto grove = std::make_shared<const Engine::Template>("Grove", [](Engine::SceneObject& root) {
        Engine::Scene& s = root.GetScene();
        SceneryClearance& clearance = root.AddComponent<SceneryClearance>();
        Engine::SceneObject& onCourse = s.CreateObject("OnCourse", &root);
        Engine::SceneObject& beside = s.CreateObject("Beside", &root);
        beside.SetLocalPosition({40.0f, 0.0f, 0.0f});
        clearance.Add(onCourse, 1.0f);
        clearance.Add(beside, 1.0f);
    });
    const auto woods = std::make_shared<const LevelTheme>(LevelTheme{"Woods", nullptr, grove});
    auto& background = scene.CreateObject("Backgrounds").AddComponent<LevelBackgroundTheme>();
    LevelLayout first = BuildLevel(scene, 1, "First");
    LevelLayout second = BuildLevel(scene, 1, "Second");
    // A quarter turn away from the first level's path, which runs along z, so both the middle and
    // the direction have to be taken anew.
    const glm::vec3 eastward[] = {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}};
    second.prefab->Path()->SetPoints(eastward);
    scene.Start();

    first.prefab->Initialize(LevelWith(woods));
    ASSERT_NE(background.Background(), nullptr);
    // No SetSpline call was made: the background took the spline from the level being initialised.
    EXPECT_EQ(background.Spline(), first.prefab->Path());
    EXPECT_NEAR(background.Background()->LocalPosition().z, 50.0f, 1e-2f);

    second.prefab->Initialize(LevelWith(woods));
    Engine::SceneObject* placed = background.Background();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(background.Spline(), second.prefab->Path());
    EXPECT_NEAR(placed->LocalPosition().x, 50.0f, 1e-2f);
    EXPECT_NEAR(placed->LocalPosition().z, 0.0f, 1e-2f);
    // Its long axis (local z) now runs east along the path.
    const glm::vec3 along = placed->LocalRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(along.x, 1.0f, 1e-4f);
    EXPECT_FALSE(placed->Find("OnCourse")->ActiveSelf());
    // This holds only if the scenery is turned before it is cleared. Unturned, the offset of 40
    // along x would put the prop at x 90, on the eastward path, and it would go. Turned, it stands
    // at x 50, 40 units to the side.
    EXPECT_TRUE(placed->Find("Beside")->ActiveSelf());
    EXPECT_EQ(placed->GetComponent<SceneryClearance>()->Remaining(), 1);
}

// Behind a tap-road finale the ground takes the finale's scale to reach the far markers; the
// props keep their size and stand as near the course as on any other level.
TEST_F(ThemeTest, BehindATapRoadFinaleOnlyTheGroundGrows) {
    const auto shore = std::make_shared<const Engine::Template>("Shore", [](Engine::SceneObject& root) {
        Engine::Scene& s = root.GetScene();
        s.CreateObject("Ground", &root);
        // Props under the child with this name are exempt from the finale's scale, while its
        // sibling "Ground" takes it. The clearance sits on the root but is given the props one
        // level further down.
        Engine::SceneObject& scenery = s.CreateObject(LevelBackgroundTheme::SCENERY_NAME, &root);
        SceneryClearance& clearance = root.AddComponent<SceneryClearance>();
        Engine::SceneObject& beside = s.CreateObject("Beside", &scenery);
        beside.SetLocalPosition({20.0f, 0.0f, 0.0f});
        Engine::SceneObject& onCourse = s.CreateObject("OnCourse", &scenery);
        onCourse.SetLocalPosition({5.0f, 0.0f, 0.0f});
        clearance.Add(beside, 1.0f);
        clearance.Add(onCourse, 1.0f);
    });
    auto& background = scene.CreateObject("Backgrounds").AddComponent<LevelBackgroundTheme>();
    LevelLayout layout = BuildLevel(scene, 1);
    scene.CreateObject("TapRoads", layout.root).AddComponent<TapRoads>();
    scene.Start();
    layout.prefab->Initialize(
        LevelWith(std::make_shared<const LevelTheme>(LevelTheme{"Shore", nullptr, shore})));

    Engine::SceneObject* placed = background.Background();
    ASSERT_NE(placed, nullptr);
    EXPECT_NEAR(placed->Find("Ground")->LossyScale().x, BackgroundTheme::TAP_ROADS_SCALE, 1e-4f);
    Engine::SceneObject* beside = placed->Find("Scenery/Beside");
    ASSERT_NE(beside, nullptr);
    EXPECT_NEAR(beside->LossyScale().x, 1.0f, 1e-4f);
    // The absolute value accepts the prop on either side of the course. Scaled along with the
    // ground, it would stand at 20 * 9.5 = 190.
    EXPECT_NEAR(std::abs(beside->Position().x), 20.0f, 1e-3f) << "beside the course, not 190 units off";
    EXPECT_TRUE(beside->ActiveSelf());
    // At 5 units with a radius of 1 the prop reaches into the course and goes. Had the ground's
    // scale moved it to 5 * 9.5 = 47.5, it would have stood clear and stayed.
    EXPECT_FALSE(placed->Find("Scenery/OnCourse")->ActiveSelf());
}
