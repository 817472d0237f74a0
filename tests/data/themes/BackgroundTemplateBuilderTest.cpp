/*
 * Builds backgrounds from theme data and checks the ground, the props and where they stand. Grove
 * supplies a seeded theme and PropPositions reads back the props of a built copy. Two tests
 * instantiate the recipe directly, to look at its objects and at the repeatable scatter. The last
 * one goes the longer way: a level theme is handed to a LevelBackgroundTheme that already has its
 * spline, in a started scene, and every prop left is measured against the path.
 */
#include "data/themes/BackgroundTemplateBuilder.h"
#include "data/AssetLibrary.h"
#include "level/BackgroundTheme.h"
#include "level/LevelBackgroundTheme.h"
#include "level/LevelTheme.h"
#include "level/SceneryClearance.h"
#include "level/TextureTheme.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MaterialOverrides.h"
#include "platform/render/MeshShape.h"
#include "platform/render/Texture.h"
#include "platform/spline/PathSpline.h"

#include <gtest/gtest.h>

using namespace Morvane;

namespace {

// The counts add up to 60 + 30 + 20 = 110, the number the tests below expect, so a change here has
// to be made there too. The seed is fixed to make the scatter repeatable.
ThemeData Grove() {
    ThemeData theme;
    theme.name = "grove";
    theme.seed = 5;
    theme.scenery = {{SceneryKind::Tree, 60, {}, {}, {0.8f, 1.2f}},
                     {SceneryKind::Rock, 30, {}, {}, {0.8f, 1.2f}},
                     {SceneryKind::Cloud, 20, {}, {}, {1.0f, 1.0f}}};
    return theme;
}

// Where every prop of a placed background stands, in world space.
std::vector<glm::vec3> PropPositions(const Engine::SceneObject& background) {
    std::vector<glm::vec3> positions;
    // The direct children of the scenery object are the props; their own parts lie deeper and are
    // not listed. Inactive props are passed over, so one that is switched off does not count as
    // standing anywhere.
    for (const Engine::SceneObject* prop : background.Find(LevelBackgroundTheme::SCENERY_NAME)->Children())
        if (prop->ActiveSelf()) positions.push_back(prop->Position());
    return positions;
}

} // namespace

TEST(BackgroundTemplateBuilder, AGroundPlaneTheTextureThemePaintsAndEveryPropFromPrimitivesAlone) {
    Engine::Scene scene;
    const auto recipe = BackgroundTemplateBuilder::Make(Grove());
    Engine::SceneObject& background = scene.Instantiate(*recipe);
    scene.Start();

    Engine::SceneObject* ground = background.Find("Ground");
    ASSERT_NE(ground, nullptr);
    const auto* plane = ground->GetComponent<Engine::MeshShape>();
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->kind, Engine::MeshKind::Plane);
    EXPECT_GE(plane->size.x, 2.0f * BackgroundTheme::SIZE) << "wider than the path it is built for";
    EXPECT_LT(ground->LocalPosition().y, 0.0f) << "just below the path's height";
    EXPECT_GT(ground->LocalPosition().y, -0.5f);
    const Engine::Renderer* renderer = ground->GetComponent<Engine::Renderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->SharedMaterial()->Name(), "Environment");

    // The texture theme on the root paints the ground and nothing else.
    const auto texture = Engine::Texture::Make({});
    ASSERT_NE(background.GetComponent<TextureTheme>(), nullptr);
    background.GetComponent<TextureTheme>()->UpdateTheme(LevelTheme{"grove", texture, nullptr}, nullptr);
    // Read through the renderer and compared by address, so it has to be this very texture.
    EXPECT_EQ(renderer->GetTexture(TextureTheme::PROPERTY_TEXTURE_ID()), texture.get());

    std::vector<Engine::Renderer*> renderers;
    background.GetComponentsInChildren(renderers, true);
    // The ground was just shown to carry the texture, so a count of one means that no prop has it.
    int textured = 0;
    for (const Engine::Renderer* part : renderers)
        textured += part->GetTexture(TextureTheme::PROPERTY_TEXTURE_ID()) ? 1 : 0;
    EXPECT_EQ(textured, 1);
    // More than 220 renderers for 110 props, so on average a prop has at least two parts.
    EXPECT_GT(renderers.size(), 110u * 2u) << "props of several parts each";

    // Seen only: nothing the physics could touch.
    std::vector<Engine::Collider*> colliders;
    background.GetComponentsInChildren(colliders, true);
    std::vector<Engine::Rigidbody*> bodies;
    background.GetComponentsInChildren(bodies, true);
    EXPECT_TRUE(colliders.empty());
    EXPECT_TRUE(bodies.empty());
    // No path has been given here, so all 110 props are still standing.
    EXPECT_EQ(background.GetComponent<SceneryClearance>()->Remaining(), 110);
}

TEST(BackgroundTemplateBuilder, EveryCopyScattersTheSameAndTheSceneRandomSourceIsUntouched) {
    Engine::Scene scene;
    scene.GetRandom().Seed(42);
    const auto recipe = BackgroundTemplateBuilder::Make(Grove());
    const std::vector<glm::vec3> first = PropPositions(scene.Instantiate(*recipe));
    const std::vector<glm::vec3> second = PropPositions(scene.Instantiate(*recipe));
    EXPECT_EQ(first, second);
    // Guards the comparison above, which two empty lists would pass as well.
    ASSERT_EQ(first.size(), 110u);

    // A second source with the same seed shows what the first number after seeding is. Had the
    // scatter drawn even one number from the scene's source, that source would be further along
    // and the two would differ.
    Engine::Scene fresh;
    fresh.GetRandom().Seed(42);
    EXPECT_EQ(scene.GetRandom().NextUInt(), fresh.GetRandom().NextUInt());

    // The same theme but for the seed: the scatter has to change with it.
    ThemeData other = Grove();
    other.seed = 6;
    EXPECT_NE(PropPositions(scene.Instantiate(*BackgroundTemplateBuilder::Make(other))), first);
}

// A theme's background around a winding test path, placed as the game places it: no prop stands
// within the clearance of the path or of its run-out past the end, and plenty stay in view.
TEST(BackgroundTemplateBuilder, PlacedAroundAPathNoPropStandsOnTheCourse) {
    ThemeData theme = Grove();
    // 460 props, crowded on purpose, so that many would land on the course if they were not
    // cleared away.
    theme.scenery = {{SceneryKind::Tree, 400, {}, {}, {1.0f, 1.5f}},
                     {SceneryKind::Island, 60, {}, {}, {1.0f, 1.0f}}};
    const auto level = AssetLibrary::MakeLevelTheme(theme);
    Engine::Scene scene;
    Engine::SceneObject& pathObject = scene.CreateObject("Path");
    // The path runs 300 along z and swings 16 to either side, so a clearance kept from a straight
    // line through the middle would not be enough.
    const glm::vec3 points[] = {{0, 0, 0}, {-16, 0, 100}, {16, 0, 200}, {0, 0, 300}};
    auto& spline = pathObject.AddComponent<Engine::PathSpline>();
    spline.SetPoints(points);
    auto& backgrounds = scene.CreateObject("Backgrounds").AddComponent<LevelBackgroundTheme>();
    backgrounds.SetSpline(&spline);
    scene.Start();
    backgrounds.UpdateTheme(*level, nullptr);

    const Engine::BezierPath& path = spline.Path();
    // The direction is normalised because the dot product below gives a true distance along the
    // run-out only with a unit vector.
    const glm::vec3 end = path.GetPoint(1.0f), ahead = glm::normalize(path.GetTangent(1.0f));
    const std::vector<glm::vec3> props = PropPositions(*backgrounds.Background());
    int inView = 0;
    for (const glm::vec3& prop : props) {
        const float toPath = glm::distance(prop, path.FindNearestPoint(prop).position);
        // Clamping makes the run-out a stretch with two ends and not an endless line. A prop
        // behind the path's end gives a negative product, which becomes 0, and is measured to the
        // end point itself.
        const float along = std::clamp(glm::dot(prop - end, ahead), 0.0f, SceneryClearance::RUN_OUT);
        const float toRunOut = glm::distance(prop, end + ahead * along);
        EXPECT_GE(std::min(toPath, toRunOut), SceneryClearance::CLEARANCE) << prop.x << ", " << prop.z;
        inView += toPath < 100.0f ? 1 : 0;
    }
    // Without this, a clearing that removed every prop would pass the loop above.
    EXPECT_GT(inView, 100);
}
