/*
 * Checks the lists that SceneDrawList::Build makes from a scene: opaque and translucent meshes,
 * the path strip, particle quads, labels, sky and water light. A fixture sets up a scene with one
 * camera. The tests add components, start the scene, build, and compare the results with values
 * worked out by hand from the camera's place. Several tests change the scene and build again with
 * the same list, because it keeps data between builds and must neither show stale content nor move
 * its buffers in a steady scene. Spans taken from the list describe its latest build, so they are
 * fetched again after each one.
 */
#include "platform/render/SceneDrawList.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ForwardRendererData.h"
#include "platform/render/MaterialOverrides.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "platform/render/WorldLabel.h"
#include "platform/settings/MemorySettings.h"
#include "platform/spline/PathSpline.h"

#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
using namespace Engine;

// Shares one scene, camera and list among the helpers of a test; gtest constructs a new fixture
// for each test, so nothing kept by the list passes from one test to the next.
class SceneDrawListTest : public ::testing::Test {
protected:
    // Puts the camera at (0, 5, -10) with no rotation set. The depths and screen edges expected
    // throughout the tests are worked out from this pose, so moving it invalidates their numbers.
    SceneDrawListTest() {
        scene.SetSettings(&settings);
        SceneObject& eye = scene.CreateObject("Camera");
        eye.SetPosition({0.0f, 5.0f, -10.0f});
        camera = &eye.AddComponent<Camera>();
    }

    // Adds a renderer without a MeshShape, which the list draws as a unit box until a test
    // attaches one. The position is local, so a parent's scale and position also act on it. The
    // object is reached again through the returned renderer's Object().
    Renderer& Solid(const char* name, const glm::vec3& at, SceneObject* parent = nullptr) {
        SceneObject& object = scene.CreateObject(name, parent);
        object.SetLocalPosition(at);
        return object.AddComponent<Renderer>();
    }

    // Builds for a portrait screen of 540 x 960. The result is false when there is no active
    // camera, so tests that go on to index a list assert it first.
    bool Build() { return list.Build(scene, 540, 960); }

    Scene scene;
    MemorySettings settings;
    // Points at the component on the "Camera" object made in the constructor; the fixture never
    // deletes it. Tests switch that object off to get a scene without a camera.
    Camera* camera = nullptr;
    SceneDrawList list;
};

// Takes a point of the unit mesh, whose coordinates run from -0.5 to 0.5, to its world position.
// The w of 1 makes the matrix's translation count.
glm::vec3 Place(const MeshDraw& draw, const glm::vec3& unitPoint) {
    return glm::vec3(draw.model * glm::vec4(unitPoint, 1.0f));
}

// Compares each axis on its own with a tolerance of 1e-4, so a failure shows which coordinate is
// off, with the text in `what` naming the point.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(SceneDrawListTest, WithoutACameraNothingIsDrawnAndTheCameraGetsTheWindowSize) {
    Solid("Box", {0, 0, 0});
    scene.Start();
    ASSERT_TRUE(Build());
    EXPECT_EQ(camera->View().ScreenWidth(), 540);
    EXPECT_EQ(camera->View().ScreenHeight(), 960);
    EXPECT_EQ(list.Opaque().size(), 1u);

    // The build before this one left one opaque draw in the list, so finding it empty afterwards
    // proves that a failed build clears old content instead of returning early with it.
    camera->Object().SetActive(false);
    EXPECT_FALSE(Build());
    EXPECT_TRUE(list.Opaque().empty()) << "a frame without a camera keeps nothing of the last one";
}

TEST_F(SceneDrawListTest, OnlyActiveEnabledRenderersDrawAndAShapelessOneIsAUnitBoxAtItsWorldPose) {
    SceneObject& parent = scene.CreateObject("Parent");
    parent.SetPosition({1.0f, 0.0f, 10.0f});
    parent.SetLocalScale(glm::vec3(2.0f));
    // The child's position passes through the parent's scale and then its position: (1, 0, 0) * 2
    // + (1, 0, 10) = (3, 0, 10). Its box is doubled too, so the corner at 0.5 lies one unit from
    // that centre, at (4, 1, 11).
    Solid("Child", {1.0f, 0.0f, 0.0f}, &parent);
    // The two exclusions are separate: here the whole object is inactive, while on the next line
    // the object stays active and only its renderer is disabled.
    Solid("Hidden", {0, 0, 0}).Object().SetActive(false);
    Solid("Disabled", {0, 0, 0}).SetEnabled(false);
    scene.Start();

    ASSERT_TRUE(Build());
    ASSERT_EQ(list.Opaque().size(), 1u);
    const MeshDraw& draw = list.Opaque()[0];
    EXPECT_EQ(draw.kind, MeshKind::Box);
    ExpectNear(Place(draw, {0, 0, 0}), {3.0f, 0.0f, 10.0f}, "centre through the parent");
    ExpectNear(Place(draw, {0.5f, 0.5f, 0.5f}), {4.0f, 1.0f, 11.0f}, "corner scaled by the parent");
}

TEST_F(SceneDrawListTest, WhatTheCameraCannotSeeOrOnlyFogWouldCoverIsLeftOut) {
    RenderSettings::Of(scene).fogStart = 50.0f;
    RenderSettings::Of(scene).fogEnd = 100.0f;
    // The camera stands at (0, 5, -10) looking along +Z with a 60-degree field in portrait.
    struct Case {
        const char* what;
        glm::vec3 at;
        float scale;
        bool drawn;
    };
    // With the 60 degrees taken vertically, the view at depth 20 reaches 20 * tan(30) = 11.5 up
    // and down and 11.5 * 540 / 960 = 6.5 to each side. The last box has its centre at x = 7,
    // outside that, but its edge at 6.5 comes into view towards its back, where the view is wider.
    // A box of scale 50 at x = 30 starts at x = 5 and so reaches in. Testing centres alone would
    // lose both.
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, 1, true},
        {"behind the camera", {0, 5, -20}, 1, false},
        {"far to the side", {30, 0, 10}, 1, false},
        {"to the side but reaching into view", {30, 0, 10}, 50, true},
        {"high above", {0, 60, 10}, 1, false},
        {"beyond the fog's end", {0, 0, 120}, 1, false},
        {"a ground reaching from beyond the fog", {0, -1, 120}, 300, true},
        {"centre just outside the side, its edge in view", {7, 0, 10}, 1, true},
    };
    std::vector<Renderer*> renderers;
    for (const Case& c : cases) {
        Renderer& renderer = Solid(c.what, c.at);
        renderer.Object().SetLocalScale(glm::vec3(c.scale));
        renderers.push_back(&renderer);
    }
    scene.Start();
    // One renderer is active at a time, so the number of opaque draws is 0 or 1 and speaks for
    // case i alone. The scene is started once and the same list serves all cases.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        for (std::size_t j = 0; j < renderers.size(); ++j)
            renderers[j]->Object().SetActive(i == j);
        ASSERT_TRUE(Build());
        EXPECT_EQ(list.Opaque().size(), cases[i].drawn ? 1u : 0u) << cases[i].what;
    }
}

TEST_F(SceneDrawListTest, ShapesPlaceTheirUnitMeshBySizeAndCentre) {
    // The top of the unit sphere is scaled by the size and then moved by the shape's centre and
    // the object: y = 0.5 * 3 + 1 = 2.5, at the object's z of 5. The checks by index also need
    // draws to come in the order the renderers were created.
    Renderer& sphere = Solid("Sphere", {0, 0, 5});
    sphere.Object().AddComponent<MeshShape>(MeshKind::Sphere, glm::vec3(3.0f), glm::vec3(0, 1, 0));
    Renderer& plane = Solid("Ground", {0, 0, 0});
    // The plane's mesh has y = 0 throughout, so the height of 7 has no effect on it. Its corner
    // lands at 0.5 * 20 = 10 and 0.5 * 40 = 20.
    plane.Object().AddComponent<MeshShape>(MeshKind::Plane, glm::vec3(20.0f, 7.0f, 40.0f));
    scene.Start();
    ASSERT_TRUE(Build());
    ASSERT_EQ(list.Opaque().size(), 2u);
    EXPECT_EQ(list.Opaque()[0].kind, MeshKind::Sphere);
    ExpectNear(Place(list.Opaque()[0], {0, 0.5f, 0}), {0, 2.5f, 5}, "top of the sphere");
    EXPECT_EQ(list.Opaque()[1].kind, MeshKind::Plane);
    ExpectNear(Place(list.Opaque()[1], {0.5f, 0, 0.5f}), {10, 0, 20}, "corner of the ground");
}

TEST_F(SceneDrawListTest, ACapsuleIsACylinderBetweenTwoSpheres) {
    Renderer& capsule = Solid("Capsule", {0, 0, 0});
    // A width of 1 gives a radius of 0.5 and a height of 3 puts the tips at 1.5 above and below.
    // The cylinder therefore ends at 1.5 - 0.5 = 1, and spheres centred on its ends reach the
    // tips.
    capsule.Object().AddComponent<MeshShape>(MeshKind::Capsule, glm::vec3(1.0f, 3.0f, 1.0f));
    scene.Start();
    ASSERT_TRUE(Build());
    ASSERT_EQ(list.Opaque().size(), 3u);
    EXPECT_EQ(list.Opaque()[0].kind, MeshKind::Cylinder);
    ExpectNear(Place(list.Opaque()[0], {0.5f, 0.5f, 0}), {0.5f, 1.0f, 0},
               "body ends a radius short of the tip");
    EXPECT_EQ(list.Opaque()[1].kind, MeshKind::Sphere);
    EXPECT_EQ(list.Opaque()[2].kind, MeshKind::Sphere);
    ExpectNear(Place(list.Opaque()[1], {0, -0.5f, 0}), {0, -1.5f, 0}, "bottom tip");
    ExpectNear(Place(list.Opaque()[2], {0, 0.5f, 0}), {0, 1.5f, 0}, "top tip");
}

TEST_F(SceneDrawListTest, ColourIsBaseTimesTintPlusEmissionAndAlphaMakesItTranslucent) {
    auto material = std::make_shared<Material>("M");
    material->Properties().SetColor("_BaseColor", {0.5f, 1.0f, 1.0f, 1.0f});
    Renderer& tinted = Solid("Tinted", {0, 0, 0});
    tinted.SetSharedMaterial(material);
    MaterialPropertyBlock block;
    // Base times tint gives (0.25, 0.5, 1, 0.5). Emission then lifts blue to 3, which is clamped
    // to 1. The emission's own alpha of 1 must stay out of the sum: added to 0.5 it would be
    // clamped to 1 and the draw would no longer be translucent.
    block.SetColor("_Color", {0.5f, 0.5f, 1.0f, 0.5f});
    block.SetColor("_EmissionColor", {0.0f, 0.0f, 2.0f, 1.0f});
    tinted.SetPropertyBlock(block);
    Solid("Plain", {0, 0, 0});
    scene.Start();

    ASSERT_TRUE(Build());
    ASSERT_EQ(list.Opaque().size(), 1u);
    EXPECT_EQ(list.Opaque()[0].color, glm::vec4(1.0f)) << "unset colours are white";
    ASSERT_EQ(list.Translucent().size(), 1u);
    EXPECT_EQ(list.Translucent()[0].color, glm::vec4(0.25f, 0.5f, 1.0f, 0.5f))
        << "emission added, then clamped";

    // The block still holds its emission, so this also shows that glow does not keep a renderer
    // visible once its alpha is zero.
    block.SetColor("_Color", {1.0f, 1.0f, 1.0f, 0.0f});
    tinted.SetPropertyBlock(block);
    ASSERT_TRUE(Build());
    EXPECT_TRUE(list.Translucent().empty()) << "a fully transparent renderer draws nothing";
}

TEST_F(SceneDrawListTest, APathBecomesAStripOfItsWidthAlongIt) {
    SceneObject& road = scene.CreateObject("Road");
    road.SetPosition({0.0f, 2.0f, 0.0f});
    const std::vector<glm::vec3> points{{0, 0, 0}, {0, 0, 5}, {0, 0, 10}};
    road.AddComponent<PathSpline>().SetPoints(points);
    scene.Start();
    // The style belongs to the list, not to the scene, and is read during Build, so it is set
    // before the call.
    SceneDrawList::Style& style = list.GetStyle();
    style.pathWidth = 3.0f;
    style.pathStep = 1.0f;

    ASSERT_TRUE(Build());
    const std::span<const ColorVertex> strip = list.PathStrip();
    ASSERT_EQ(strip.size(), 10u * 6u) << "one quad per step of the 10-unit path";
    // The starting values lie far outside the path, so the first vertex replaces both and the loop
    // ends with the strip's true extent along z.
    float minZ = 1e9f, maxZ = -1e9f;
    bool bothShades = false;
    for (const ColorVertex& v : strip) {
        EXPECT_NEAR(std::abs(v.position.x), 1.5f, 1e-4f) << "edges half the width off the centre line";
        EXPECT_NEAR(v.position.y, 2.0f + style.pathLift, 1e-4f) << "follows the object and is lifted";
        minZ = std::min(minZ, v.position.z);
        maxZ = std::max(maxZ, v.position.z);
        bothShades = bothShades || v.color != strip[0].color;
    }
    EXPECT_NEAR(minZ, 0.0f, 1e-4f);
    EXPECT_NEAR(maxZ, 10.0f, 1e-4f);
    EXPECT_TRUE(bothShades) << "stripes alternate so motion along the road shows";
    EXPECT_EQ(strip[0].color, style.pathColor) << "the window's own road colour while the scene sets none";

    // A scene that sets its road colour (the level's theme) has its road drawn in it.
    const glm::vec4 sand(0.9f, 0.85f, 0.6f, 1.0f);
    // Only the colour changes here, not the path, so a strip kept from the build before must still
    // be made anew.
    RenderSettings::Of(scene).roadColor = sand;
    ASSERT_TRUE(Build());
    // One matching vertex is enough, because the stripes alternate and the other shade differs
    // from the colour that was set.
    bool sandy = false;
    for (const ColorVertex& v : list.PathStrip())
        sandy = sandy || v.color == sand;
    EXPECT_TRUE(sandy);

    road.SetActive(false);
    ASSERT_TRUE(Build());
    EXPECT_TRUE(list.PathStrip().empty());
}

// The strip is kept between builds only while nothing it is made from has changed: each change
// below must show in the next build exactly as a list built afresh would draw it.
TEST_F(SceneDrawListTest, AKeptRoadStripFollowsEveryChangeOfItsPaths) {
    SceneObject& road = scene.CreateObject("Road");
    const std::vector<glm::vec3> points{{0, 0, 0}, {0, 0, 5}, {0, 0, 10}};
    PathSpline& spline = road.AddComponent<PathSpline>();
    spline.SetPoints(points);
    SceneObject& holder = scene.CreateObject("Holder");
    holder.SetPosition({0.0f, 0.0f, 20.0f});
    scene.Start();
    list.GetStyle().pathStep = 1.0f;
    ASSERT_TRUE(Build());

    // Pairs one edit with a name for the failure message. The edits add up: each is applied to the
    // scene and style as the ones before it left them, so their order matters.
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // It has three knots, like the first path, so noticing this change takes more than comparing
    // the number of knots.
    const std::vector<glm::vec3> longer{{0, 0, 0}, {3, 0, 6}, {0, 0, 12}};
    const Change changes[] = {
        {"nothing", [] {}},
        {"the path's object moves",
         [&] {
             road.SetPosition({1.0f, 0.5f, 0.0f});
         }},
        {"a parent moves under it", [&] { road.SetParent(&holder, false); }},
        {"the parent turns", [&] { holder.SetRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0))); }},
        {"new knots", [&] { spline.SetPoints(longer); }},
        {"the style's width", [&] { list.GetStyle().pathWidth = 5.0f; }},
        {"the style's stripes", [&] { list.GetStyle().pathStripe = 0.5f; }},
        {"the scene's road colour",
         [&] { RenderSettings::Of(scene).roadColor = glm::vec4(0.9f, 0.8f, 0.6f, 1.0f); }},
        {"a second path", [&] { scene.CreateObject("Spur").AddComponent<PathSpline>().SetPoints(points); }},
        {"the first path hidden", [&] { road.SetActive(false); }},
    };
    for (const Change& change : changes) {
        change.apply();
        ASSERT_TRUE(Build());
        // A new list has nothing kept, so it shows what the strip should be. The style has to be
        // copied over, since it lives in each list and some of the changes edit it.
        SceneDrawList fresh;
        fresh.GetStyle() = list.GetStyle();
        ASSERT_TRUE(fresh.Build(scene, 540, 960));
        // The sizes are asserted before the loop because it indexes both strips by the same i.
        // Positions are compared exactly, without a tolerance, as the kept strip should come from
        // the same arithmetic on the same input.
        ASSERT_EQ(list.PathStrip().size(), fresh.PathStrip().size()) << change.name;
        for (std::size_t i = 0; i < fresh.PathStrip().size(); ++i) {
            ASSERT_EQ(list.PathStrip()[i].position, fresh.PathStrip()[i].position) << change.name << " " << i;
            ASSERT_EQ(list.PathStrip()[i].color, fresh.PathStrip()[i].color) << change.name << " " << i;
        }
    }
}

// The renderers are kept between builds; one added, given a shape, hidden or destroyed since is
// drawn (or not) as in a list built afresh.
TEST_F(SceneDrawListTest, AKeptRendererListFollowsRenderersAndShapesComingAndGoing) {
    Renderer& first = Solid("First", {0, 0, 5});
    scene.Start();
    ASSERT_TRUE(Build());
    ASSERT_EQ(list.Opaque().size(), 1u);

    // This renderer is created after the scene has started and after a build, so a set of
    // renderers gathered once would miss it.
    Renderer& second = Solid("Second", {1, 0, 5});
    ASSERT_TRUE(Build());
    EXPECT_EQ(list.Opaque().size(), 2u) << "one added since";

    second.Object().AddComponent<MeshShape>(MeshKind::Sphere, glm::vec3(2.0f));
    ASSERT_TRUE(Build());
    ASSERT_EQ(list.Opaque().size(), 2u);
    EXPECT_EQ(list.Opaque()[1].kind, MeshKind::Sphere) << "a shape given since";

    // The count is three parts for the first renderer plus one sphere for the second, 4 in all.
    // Without the capsule the first falls back to a single box, which makes 2.
    MeshShape& capsule = first.Object().AddComponent<MeshShape>(MeshKind::Capsule, glm::vec3(1, 3, 1));
    ASSERT_TRUE(Build());
    EXPECT_EQ(list.Opaque().size(), 4u) << "a capsule is a cylinder and two caps";
    // No Step comes between Destroy and the next build, so the list has to ignore the shape as
    // soon as its destruction is asked for.
    scene.Destroy(capsule);
    ASSERT_TRUE(Build());
    EXPECT_EQ(list.Opaque().size(), 2u) << "a shape being destroyed no longer shapes it";
    scene.Step(1.0f / 60.0f);

    first.Object().SetActive(false);
    ASSERT_TRUE(Build());
    ASSERT_EQ(list.Opaque().size(), 1u);
    EXPECT_EQ(list.Opaque()[0].kind, MeshKind::Sphere);
    scene.Destroy(second.Object());
    scene.Step(1.0f / 60.0f);
    ASSERT_TRUE(Build());
    EXPECT_TRUE(list.Opaque().empty()) << "a destroyed one is gone";
}

TEST_F(SceneDrawListTest, ParticlesAreCameraFacingQuadsOfTheirSizeAndColour) {
    SceneObject& fx = scene.CreateObject("Fx");
    fx.SetPosition({0.0f, 1.0f, 5.0f});
    ParticleSystemDesc desc;
    // With no automatic play, the particles come from Emit alone. Zero speed and a zero shape
    // radius hold them at the emitter, so each quad's centre can be compared with the object's
    // position.
    desc.playOnAwake = false;
    desc.startSpeedMin = desc.startSpeedMax = 0.0f;
    desc.startSizeMin = desc.startSizeMax = 0.5f;
    desc.startColor = {1.0f, 0.0f, 0.0f, 0.5f};
    desc.shapeRadius = 0.0f;
    ParticleSystem& system = fx.AddComponent<ParticleSystem>(desc);
    scene.Start();
    system.Emit(3);

    ASSERT_TRUE(Build());
    const std::span<const ColorVertex> quads = list.Particles();
    ASSERT_EQ(quads.size(), 3u * 6u);
    const glm::vec3 forward = camera->Object().Forward();
    for (std::size_t q = 0; q < 3; ++q) {
        // Each quad is two triangles, six vertices. The first two are the ends of a side, whose
        // length is the particle's size; the first and third are opposite corners, so their
        // midpoint is the centre. Both directions being square to the camera's forward means the
        // whole quad faces it.
        const ColorVertex* v = &quads[q * 6];
        EXPECT_NEAR(glm::dot(v[1].position - v[0].position, forward), 0.0f, 1e-4f) << "faces the camera";
        EXPECT_NEAR(glm::dot(v[2].position - v[0].position, forward), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(v[1].position - v[0].position), 0.5f, 1e-4f) << "as wide as the particle";
        EXPECT_NEAR(glm::length((v[0].position + v[2].position) * 0.5f - fx.Position()), 0.0f, 1e-4f);
        EXPECT_EQ(v[0].color, desc.startColor);
    }
}

// Building again on a scene of the same size keeps every buffer where it was: no allocation.
TEST_F(SceneDrawListTest, ASteadySceneReusesItsBuffers) {
    for (int i = 0; i < 5; ++i)
        Solid("Box", {static_cast<float>(i), 0, 0});
    // The lambda is called on the spot to make a half-transparent block, which gives the
    // translucent list an entry whose buffer can be followed.
    Solid("Glass", {0, 0, 0}).SetPropertyBlock([] {
        MaterialPropertyBlock block;
        block.SetColor("_Color", {1, 1, 1, 0.5f});
        return block;
    }());
    const std::vector<glm::vec3> points{{0, 0, 0}, {0, 0, 20}};
    scene.CreateObject("Road").AddComponent<PathSpline>().SetPoints(points);
    scene.Start();
    ASSERT_TRUE(Build());
    // The addresses are taken after the first build, which is free to allocate. Later builds must
    // leave them alone, which clearing and refilling a vector does as long as it needs no more
    // room.
    const MeshDraw* opaque = list.Opaque().data();
    const MeshDraw* translucent = list.Translucent().data();
    const ColorVertex* strip = list.PathStrip().data();
    for (int frame = 0; frame < 3; ++frame) {
        scene.Step(1.0f / 60.0f);
        ASSERT_TRUE(Build());
    }
    EXPECT_EQ(list.Opaque().data(), opaque);
    EXPECT_EQ(list.Translucent().data(), translucent);
    EXPECT_EQ(list.PathStrip().data(), strip);
}

// The camera stands at (0, 5, -10) looking along +Z on a 540 x 960 screen.
TEST_F(SceneDrawListTest, LabelsInFrontAndWithinReachAreProjectedFarToNear) {
    struct Case {
        const char* text;
        glm::vec3 at;
        float maxDistance;
        bool shown;
    };
    const Case cases[] = {
        {"near", {0, 5, 10}, 150.0f, true},         // depth 20
        {"far", {1, 6, 60}, 150.0f, true},          // depth 70
        {"middle", {-1, 4, 30}, 150.0f, true},      // depth 40
        {"behind", {0, 5, -20}, 150.0f, false},     // behind the camera
        {"at the eye", {0, 5, -10}, 150.0f, false}, // in the camera's own plane
        {"beyond", {0, 5, 200}, 150.0f, false},     // past the default reach
        {"own reach", {0, 5, 40}, 30.0f, false},    // past its own shorter reach
        {"aside", {500, 5, 10}, 150.0f, false},     // far off the side of the screen
        {"", {0, 5, 10}, 150.0f, false},            // nothing to say
    };
    for (const Case& c : cases) {
        SceneObject& object = scene.CreateObject(c.text);
        // The object is put one unit below the wanted point and the label's offset lifts it back.
        // If the offset were ignored, the projected positions checked below would be wrong.
        object.SetPosition(c.at - glm::vec3(0, 1, 0));
        WorldLabel& label = object.AddComponent<WorldLabel>(c.text, glm::vec4(1, 1, 0, 1), 80.0f);
        label.offset = {0, 1, 0};
        label.maxDistance = c.maxDistance;
    }
    SceneObject& hidden = scene.CreateObject("hidden");
    hidden.SetPosition({0, 5, 10});
    hidden.AddComponent<WorldLabel>("hidden");
    hidden.SetActive(false);
    // This label's object is active, but its colour has an alpha of 0, so it must be left out like
    // the hidden one.
    scene.CreateObject("clear").AddComponent<WorldLabel>("clear", glm::vec4(1, 1, 1, 0));
    scene.Start();

    ASSERT_TRUE(Build());
    const std::span<const LabelDraw> labels = list.Labels();
    ASSERT_EQ(labels.size(), 3u);
    // Farthest first lets nearer labels be painted over farther ones. The cases are created in the
    // order near, far, middle, so creation order alone would not pass.
    EXPECT_EQ(list.TextOf(labels[0]), "far");
    EXPECT_EQ(list.TextOf(labels[1]), "middle");
    EXPECT_EQ(list.TextOf(labels[2]), "near");
    for (const LabelDraw& label : labels) {
        const Case& c = *std::find_if(std::begin(cases), std::end(cases),
                                      [&](const Case& k) { return list.TextOf(label) == k.text; });
        // The z of the camera's screen point is the depth in front of it, which is why it can be
        // compared with the label's depth.
        const glm::vec3 expected = camera->WorldToScreenPoint(c.at);
        EXPECT_NEAR(label.screen.x, expected.x, 1e-3f) << c.text << ": at its object plus the offset";
        EXPECT_NEAR(label.screen.y, expected.y, 1e-3f) << c.text;
        EXPECT_NEAR(label.depth, expected.z, 1e-3f) << c.text;
        EXPECT_EQ(label.color, glm::vec4(1, 1, 0, 1));
    }
    EXPECT_NEAR(labels[2].size, 80.0f * 10.0f / 20.0f, 1e-3f) << "its size at ten units, halved at twenty";
    EXPECT_NEAR(labels[1].size, 80.0f * 10.0f / 40.0f, 1e-3f);
    // At depth 70 the size would be 80 * 10 / 70 = 11.4, so the lower limit of 12 takes over.
    EXPECT_NEAR(labels[0].size, 12.0f, 1e-3f) << "never smaller than can be read";
}

TEST_F(SceneDrawListTest, ALabelRightInFrontOfTheCameraIsCappedAndScalesWithTheScreen) {
    SceneObject& object = scene.CreateObject("Close");
    // At depth 1 the plain rule would give 30 * 10 / 1 = 300. The cap of four times the label's
    // own size brings it to 120.
    object.SetPosition({0, 5, -9});
    object.AddComponent<WorldLabel>("close", glm::vec4(1.0f), 30.0f);
    scene.Start();
    ASSERT_TRUE(Build());
    ASSERT_EQ(list.Labels().size(), 1u);
    EXPECT_NEAR(list.Labels()[0].size, 4.0f * 30.0f, 1e-3f) << "not filling the screen";

    object.SetPosition({0, 5, 20}); // depth 30: 30 * 10 / 30 = 10 on a 960-high screen
    ASSERT_TRUE(list.Build(scene, 1080, 1920));
    ASSERT_EQ(list.Labels().size(), 1u);
    // The lower limit of 12 is in final pixels: scaled with the screen it would be 24 and would
    // override the 20 expected here.
    EXPECT_NEAR(list.Labels()[0].size, 20.0f, 1e-3f) << "twice as many pixels on a screen twice as high";
}

TEST_F(SceneDrawListTest, TheSkyAndFogComeFromTheScenesRenderSettingsEvenWithoutACamera) {
    const SkyDraw defaults;
    scene.Start();
    ASSERT_TRUE(Build());
    // The settings are asked for after the build, so that build ran on a scene to which the test
    // had given none.
    const RenderSettings& made = RenderSettings::Of(scene);
    EXPECT_EQ(list.Sky().top, made.skyTop) << "a scene without settings gets the defaults";
    EXPECT_EQ(list.Sky().horizon, made.skyHorizon);
    EXPECT_EQ(defaults.top, made.skyTop) << "the list's own defaults agree with the settings'";
    EXPECT_EQ(defaults.fogEnd, made.fogEnd);

    RenderSettings& look = RenderSettings::Of(scene);
    look.skyTop = {0.1f, 0.2f, 0.3f, 1.0f};
    look.skyHorizon = {0.4f, 0.5f, 0.6f, 1.0f};
    look.fogColor = {0.7f, 0.8f, 0.9f, 1.0f};
    look.fogStart = 5.0f;
    look.fogEnd = 50.0f;
    // Build now returns false, yet the sky must still be current, so it has to be filled in
    // whether or not a camera is found.
    camera->Object().SetActive(false);
    EXPECT_FALSE(Build());
    EXPECT_EQ(list.Sky().top, look.skyTop);
    EXPECT_EQ(list.Sky().horizon, look.skyHorizon);
    EXPECT_EQ(list.Sky().fogColor, look.fogColor);
    EXPECT_EQ(list.Sky().fogStart, 5.0f);
    EXPECT_EQ(list.Sky().fogEnd, 50.0f);
}

// The water light comes from the first water-caustics feature of the scene's renderer settings,
// only while it is active, and moves on with the scene's real time at the feature's speed.
TEST_F(SceneDrawListTest, TheWaterLightFollowsTheActiveCausticsFeature) {
    scene.Start();
    ASSERT_TRUE(Build());
    EXPECT_FALSE(list.Caustics().on) << "a scene without the feature has none";

    // The reference is used again after a second feature has been added, so Add must leave the
    // features already held where they are.
    WaterCausticsFeature& caustics = ForwardRendererData::Of(scene).Add<WaterCausticsFeature>();
    caustics.color = {0.5f, 1.0f, 1.0f};
    caustics.strength = 0.4f;
    caustics.speed = 2.0f;
    // Were the last feature to win, this inactive one would turn the light off and the check of
    // `first.on` would fail.
    ForwardRendererData::Of(scene).Add<WaterCausticsFeature>().active = false; // only the first counts
    scene.Step(0.5f);
    ASSERT_TRUE(Build());
    // A copy, because the list is built again below and the two times are then subtracted: 0.25
    // seconds at speed 2 move it on by 0.5.
    const CausticsDraw first = list.Caustics();
    EXPECT_TRUE(first.on);
    ExpectNear(first.light, {0.2f, 0.4f, 0.4f}, "colour times strength");
    scene.Step(0.25f);
    ASSERT_TRUE(Build());
    EXPECT_NEAR(list.Caustics().time - first.time, 0.5f, 1e-4f);

    caustics.active = false;
    ASSERT_TRUE(Build());
    EXPECT_FALSE(list.Caustics().on);
}

TEST_F(SceneDrawListTest, ATexturedRendererCarriesItsBaseMapToEveryPart) {
    TextureDesc desc;
    desc.pattern = TexturePattern::Checker;
    // The draws carry a plain pointer to the texture; this shared pointer keeps it alive until the
    // checks are done.
    const std::shared_ptr<const Texture> texture = Texture::Make(desc);
    Renderer& capsule = Solid("Capsule", {0, 0, 0});
    capsule.Object().AddComponent<MeshShape>(MeshKind::Capsule, glm::vec3(1.0f, 3.0f, 1.0f));
    MaterialPropertyBlock block;
    block.SetTexture("_BaseMap", texture);
    capsule.SetPropertyBlock(block);
    Solid("Plain", {2, 0, 0});
    scene.Start();
    ASSERT_TRUE(Build());
    // Three capsule parts and one box. The box comes last and has no "_BaseMap", so its null
    // pointer shows that a texture does not carry over from the renderer before it.
    ASSERT_EQ(list.Opaque().size(), 4u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(list.Opaque()[i].texture, texture.get()) << "part " << i;
    EXPECT_EQ(list.Opaque()[3].texture, nullptr);
}

// A glossy renderer's "_Smoothness" reaches every draw it is made of, translucent ones too; a
// renderer without one stays matt.
TEST_F(SceneDrawListTest, AGlossyRendererCarriesItsShineToEveryPart) {
    Renderer& capsule = Solid("Gem", {0, 0, 0});
    capsule.Object().AddComponent<MeshShape>(MeshKind::Capsule, glm::vec3(1.0f, 3.0f, 1.0f));
    MaterialPropertyBlock block;
    block.SetFloat("_Smoothness", 0.8f);
    capsule.SetPropertyBlock(block);
    // The same block is used again with a colour added. The four opaque draws expected below show
    // that this does not reach the capsule, whose three parts would otherwise be translucent.
    block.SetColor("_Color", {1, 1, 1, 0.5f});
    Solid("Glass", {0, 0, 2}).SetPropertyBlock(block);
    Solid("Plain", {2, 0, 0});
    scene.Start();
    ASSERT_TRUE(Build());
    ASSERT_EQ(list.Opaque().size(), 4u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(list.Opaque()[i].shine, 0.8f) << "part " << i;
    EXPECT_EQ(list.Opaque()[3].shine, 0.0f);
    ASSERT_EQ(list.Translucent().size(), 1u);
    EXPECT_FLOAT_EQ(list.Translucent()[0].shine, 0.8f);
}

// Labels whose text changes every frame, at a steady length, keep the list's buffers too.
TEST_F(SceneDrawListTest, ASteadySetOfLabelsReusesItsBuffers) {
    std::vector<WorldLabel*> labels;
    for (int i = 0; i < 4; ++i) {
        SceneObject& object = scene.CreateObject("Label");
        object.SetPosition({static_cast<float>(i), 5, static_cast<float>(10 + 5 * i)});
        // The text is too long for a string's built-in storage, so holding a copy of it per label
        // would mean heap memory, which makes needless reallocation visible.
        labels.push_back(&object.AddComponent<WorldLabel>("a label longer than any small string"));
    }
    scene.Start();
    ASSERT_TRUE(Build());
    const LabelDraw* draws = list.Labels().data();
    // Labels run from far to near, so index 3 is the one at depth 20, the first created.
    const char* text = list.TextOf(list.Labels()[3]).data();
    for (int frame = 0; frame < 3; ++frame) {
        // Frame 0 already differs from the text built above, and both texts have the same length.
        // The characters must therefore be rewritten while their place in the buffer stays the
        // same.
        for (WorldLabel* label : labels)
            label->SetText(frame % 2 ? "a label longer than any small string"
                                     : "a label LONGER than any small string");
        scene.Step(1.0f / 60.0f);
        ASSERT_TRUE(Build());
        ASSERT_EQ(list.Labels().size(), 4u);
        EXPECT_EQ(list.Labels().data(), draws);
        EXPECT_EQ(list.TextOf(list.Labels()[3]).data(), text);
    }
}

} // namespace
