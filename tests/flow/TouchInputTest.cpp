/*
 * Feeds touches, pointer moves and keys into a scene, then checks what the touch reader and the
 * on-screen cursor make of them. Fed input takes effect with the next step, so a test feeds, steps
 * once and reads. The cursor tests build on the touch fixture and watch two objects: the root,
 * which is moved, and its child marker, which is shown or hidden.
 */
#include "flow/TouchInput.h"
#include "flow/UI_Cursor.h"
#include "platform/core/Scene.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>

using namespace Morvane;

namespace {

constexpr float Frame = 1.0f / 60;

struct TouchInputTest : ::testing::Test {
    Engine::Scene scene;
    Engine::MemorySettings settings;
    // Leaves the scene unstarted: each test first adds and wires its components and then calls
    // Start itself.
    TouchInputTest() { scene.SetSettings(&settings); }
    Engine::Input& input() { return scene.GetInput(); }
};

struct Reading {
    bool tapped, holding, released;
};

Reading Read(const TouchInput& t) {
    return {t.Tapped(), t.Holding(), t.Released()};
}

} // namespace

TEST_F(TouchInputTest, FingerFrameSemantics) {
    auto& touch = scene.CreateObject("Input").AddComponent<TouchInput>();
    scene.Start();
    ASSERT_EQ(TouchInput::Instance(), &touch);
    EXPECT_EQ(touch.TouchKey(), Engine::Key::Mouse0);

    struct Step {
        const char* what;
        int feed; // 1 press, -1 release, 0 nothing
        Reading expected;
    };
    // The steps run on one scene and build on each other: the held frame feeds nothing and relies
    // on the press before it. A tap lasts one frame, holding is already true in that frame, and it
    // is false again in the frame of the release.
    const Step steps[] = {
        {"idle", 0, {false, false, false}},          {"down frame", 1, {true, true, false}},
        {"held frame", 0, {false, true, false}},     {"up frame", -1, {false, false, true}},
        {"after release", 0, {false, false, false}},
    };
    for (const Step& step : steps) {
        if (step.feed == 1) input().FeedTouch(0, Engine::TouchPhase::Began, {100, 200});
        if (step.feed == -1) input().FeedTouch(0, Engine::TouchPhase::Ended, {100, 200});
        scene.Step(Frame);
        const Reading r = Read(touch);
        EXPECT_EQ(r.tapped, step.expected.tapped) << step.what;
        EXPECT_EQ(r.holding, step.expected.holding) << step.what;
        EXPECT_EQ(r.released, step.expected.released) << step.what;
    }
}

TEST_F(TouchInputTest, PointerTouchAndAxisReadTheFrameSnapshot) {
    auto& touch = scene.CreateObject("Input").AddComponent<TouchInput>();
    input().SetAxisScale(0.5f);
    scene.Start();
    input().FeedTouch(0, Engine::TouchPhase::Began, {100, 200});
    scene.Step(Frame);
    EXPECT_TRUE(touch.TouchingScreen());
    EXPECT_EQ(touch.MousePosition(), glm::vec2(100, 200));

    input().FeedTouch(0, Engine::TouchPhase::Moved, {140, 200});
    scene.Step(Frame);
    // The finger moved 40 pixels in this frame, and the axis scale of 0.5 makes that 20.
    EXPECT_FLOAT_EQ(touch.HorizontalDirection(), 20.0f);
    input().FeedTouch(0, Engine::TouchPhase::Ended, {140, 200});
    scene.Step(Frame);
    // A second frame with nothing fed, so that the readings are those of a screen no longer
    // touched rather than of the release itself.
    scene.Step(Frame);
    EXPECT_FALSE(touch.TouchingScreen());
    EXPECT_FLOAT_EQ(touch.HorizontalDirection(), 0.0f);
}

namespace {

// A canvas 10 pixels to a world unit, lifted 5 units off the ground.
class TestCanvas : public Engine::Component, public ICursorCanvas {
public:
    // The screen point (100,200) becomes (10,20,5).
    glm::vec3 ScreenToCanvasWorld(glm::vec2 screen) const override { return {screen / 10.0f, 5.0f}; }
};

struct CursorTest : TouchInputTest {
    Engine::SceneObject& root = scene.CreateObject("Cursor");
    // Only this child is hidden. The cursor component sits on the root, which stays active and can
    // show the marker again.
    Engine::SceneObject& marker = scene.CreateObject("Marker", &root);
    UI_Cursor& cursor = root.AddComponent<UI_Cursor>();
    // Wired before Start, because the marker is expected to be hidden as soon as the scene has
    // started.
    CursorTest() { cursor.SetVisuals(&marker); }
};

} // namespace

TEST_F(CursorTest, DefaultShowsMarkerOnlyWhileEIsHeld) {
    scene.Start();
    EXPECT_FALSE(marker.ActiveSelf()) << "hidden when created";

    input().FeedPointerButton(0, true, {50, 60}); // the finger does not drive the default cursor
    scene.Step(Frame);
    EXPECT_FALSE(marker.ActiveSelf());

    input().FeedKey(Engine::Key::E, true);
    // The key and the position are fed together, so the marker must already stand at the pointer
    // in the first frame it shows.
    input().FeedPointer({300, 400});
    scene.Step(Frame);
    EXPECT_TRUE(marker.ActiveSelf());
    EXPECT_EQ(root.Position(), glm::vec3(300, 400, 0)) << "no canvas: placed at the pointer's pixels";

    input().FeedPointer({310, 420});
    scene.Step(Frame);
    EXPECT_TRUE(marker.ActiveSelf());
    EXPECT_EQ(root.Position(), glm::vec3(310, 420, 0));

    input().FeedKey(Engine::Key::E, false);
    scene.Step(Frame);
    EXPECT_FALSE(marker.ActiveSelf());
}

TEST_F(CursorTest, FollowsTheTouchKeyThroughTheCanvas) {
    auto& canvas = scene.CreateObject("Canvas").AddComponent<TestCanvas>();
    scene.CreateObject("Input").AddComponent<TouchInput>();
    cursor.SetCanvas(&canvas);
    // With the keyboard off, the finger decides when the marker shows, and the E key is no longer
    // needed.
    cursor.SetUseKeyboard(false);
    scene.Start();

    input().FeedTouch(0, Engine::TouchPhase::Began, {100, 200});
    scene.Step(Frame);
    EXPECT_TRUE(marker.ActiveSelf());
    EXPECT_EQ(root.Position(), glm::vec3(10, 20, 5));
    input().FeedTouch(0, Engine::TouchPhase::Ended, {100, 200});
    scene.Step(Frame);
    EXPECT_FALSE(marker.ActiveSelf());
}

TEST_F(CursorTest, TapBetweenTwoFramesDoesNotLeaveTheMarkerShown) {
    scene.Start();
    input().FeedKey(Engine::Key::E, true);
    // Press and release both arrive before the one step. The frame holds a key-down as well as a
    // key-up, and the marker must end hidden rather than stay on because of the key-down.
    input().FeedKey(Engine::Key::E, false);
    scene.Step(Frame);
    EXPECT_FALSE(marker.ActiveSelf());
}
