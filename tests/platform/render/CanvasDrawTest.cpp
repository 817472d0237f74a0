/*
 * Drives a canvas through its scene: pointer events go into the scene's input, a step makes them
 * current, and the widgets then report hover, hold and click. Drawing calls add to a command list
 * that the tests read back to check colours, text and dropped drawings. A step empties that list,
 * so a check has to come after its drawing calls and before the next step.
 */
#include "platform/render/CanvasDraw.h"

#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>

namespace {
using namespace Engine;

class CanvasDrawTest : public ::testing::Test {
protected:
    CanvasDrawTest() : canvas(CanvasDraw::Of(scene)) {
        scene.SetSettings(&settings);
        scene.Start();
    }

    // Feeds a pointer press or release at `at`, then runs the frame that sees it.
    void Pointer(bool pressed, glm::vec2 at) {
        scene.GetInput().FeedPointerButton(0, pressed, at);
        scene.Step(1.0f / 60.0f);
    }
    void Move(glm::vec2 at) {
        scene.GetInput().FeedPointer(at);
        scene.Step(1.0f / 60.0f);
    }

    // Declared before canvas because members initialise in declaration order and canvas is bound
    // to an object obtained from this scene.
    Scene scene;
    MemorySettings settings;
    CanvasDraw& canvas;
    const CanvasRect button{{100, 100}, {200, 150}};
};

struct Gesture {
    const char* name;
    glm::vec2 press;
    glm::vec2 release;
    bool clicked;
};

class CanvasButtonGestures : public CanvasDrawTest, public ::testing::WithParamInterface<Gesture> {};

// A click is a press that began on the button and ended on it, as phone buttons answer.
TEST_P(CanvasButtonGestures, ClickOnlyWhenPressAndReleaseAreBothInside) {
    const Gesture gesture = GetParam();
    Pointer(true, gesture.press);
    EXPECT_FALSE(canvas.Pointer(button).clicked) << "a press alone is no click";
    Move(gesture.release);
    Pointer(false, gesture.release);
    EXPECT_EQ(canvas.Pointer(button).clicked, gesture.clicked);
    scene.Step(1.0f / 60.0f);
    EXPECT_FALSE(canvas.Pointer(button).clicked) << "a click lasts one frame";
}

// The edge case presses on the button's minimum corner and releases on its maximum corner, so both
// bounds count as inside. The slides leave or enter along x, since 300 lies beyond the right edge
// at 200.
INSTANTIATE_TEST_SUITE_P(, CanvasButtonGestures,
                         ::testing::Values(Gesture{"inside", {150, 120}, {160, 130}, true},
                                           Gesture{"onTheEdge", {100, 100}, {200, 150}, true},
                                           Gesture{"slidOff", {150, 120}, {300, 130}, false},
                                           Gesture{"slidOn", {300, 120}, {150, 130}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasDrawTest, AHeldButtonShowsHeldAndDarkerUntilReleased) {
    Pointer(true, {150, 120});
    const CanvasPointer held = canvas.Button(button, "Go", {1.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_TRUE(held.hovered);
    EXPECT_TRUE(held.held);
    ASSERT_EQ(canvas.Commands().size(), 2u) << "the button's image and its label";
    // White went in, so a red channel below 1 shows that the button tinted its own image.
    EXPECT_LT(canvas.Commands()[0].color.r, 1.0f);
    EXPECT_EQ(canvas.TextOf(canvas.Commands()[1]), "Go");
    EXPECT_EQ(canvas.Commands()[1].align, CanvasAlign::Center);
    Move({300, 300});
    EXPECT_FALSE(canvas.Pointer(button).held) << "held only while the pointer is on it";
}

TEST_F(CanvasDrawTest, EveryFrameStartsEmptyAndKeepsItsTextBuffer) {
    canvas.Text({10, 10}, "first", glm::vec4(1.0f));
    canvas.Text({10, 40}, "second", glm::vec4(1.0f));
    ASSERT_EQ(canvas.Commands().size(), 2u);
    EXPECT_EQ(canvas.TextOf(canvas.Commands()[0]), "first");
    EXPECT_EQ(canvas.TextOf(canvas.Commands()[1]), "second");
    scene.Step(1.0f / 60.0f);
    EXPECT_TRUE(canvas.Commands().empty());
    // After the step, command 0 has to resolve to this new text and not to the "first" of the
    // frame before.
    canvas.Text({10, 10}, "again", glm::vec4(1.0f));
    EXPECT_EQ(canvas.TextOf(canvas.Commands()[0]), "again");
}

// Five drawings go in and one comes out: 1.5 is clamped to 1, while an amount of 0, a NaN amount,
// an alpha of 0 and an empty text leave no command. NaN needs its own case because ordered
// comparisons with it are false.
TEST_F(CanvasDrawTest, FillAmountsAreClampedAndEmptyOrClearDrawingsAreDropped) {
    canvas.Image(button, glm::vec4(1.0f), 1.5f, CanvasFill::Radial360);
    canvas.Image(button, glm::vec4(1.0f), 0.0f);
    canvas.Image(button, glm::vec4(1.0f), std::numeric_limits<float>::quiet_NaN());
    canvas.Image(button, {1.0f, 1.0f, 1.0f, 0.0f});
    canvas.Text({0, 0}, "", glm::vec4(1.0f));
    ASSERT_EQ(canvas.Commands().size(), 1u);
    EXPECT_EQ(canvas.Commands()[0].amount, 1.0f);
    EXPECT_EQ(canvas.Commands()[0].fill, CanvasFill::Radial360);
}

// Nested alphas multiply: 0.5 * 0.5 * 0.8 = 0.2 for the first image. One pop leaves 0.5 for the
// second, and the next brings the third back to 1.
TEST_F(CanvasDrawTest, GroupsMultiplyTheirAlphaUntilPopped) {
    canvas.PushGroup(0.5f);
    canvas.PushGroup(0.5f);
    canvas.Image(button, {1.0f, 1.0f, 1.0f, 0.8f});
    canvas.PopGroup();
    canvas.Image(button, glm::vec4(1.0f));
    canvas.PopGroup();
    canvas.PopGroup(); // one too many changes nothing
    canvas.Image(button, glm::vec4(1.0f));
    // Left open on purpose: the step below has to reset the group alpha, or the last image would
    // not be drawn at all.
    canvas.PushGroup(0.0f);
    canvas.Text({0, 0}, "hidden", glm::vec4(1.0f));
    ASSERT_EQ(canvas.Commands().size(), 3u) << "a group at alpha 0 draws nothing";
    EXPECT_FLOAT_EQ(canvas.Commands()[0].color.a, 0.2f);
    EXPECT_FLOAT_EQ(canvas.Commands()[1].color.a, 0.5f);
    EXPECT_FLOAT_EQ(canvas.Commands()[2].color.a, 1.0f);
    scene.Step(1.0f / 60.0f);
    canvas.Image(button, glm::vec4(1.0f));
    EXPECT_FLOAT_EQ(canvas.Commands()[0].color.a, 1.0f) << "a group left open ends with its frame";
}

} // namespace

namespace {
// A toggle answers a click anywhere on its row, and shows its state as a ticked or empty box
// with its label beside it.
TEST_F(CanvasDrawTest, AToggleAnswersItsRowAndShowsItsStateInItsBox) {
    const CanvasRect row{{100, 100}, {400, 140}};
    Pointer(true, {300, 120}); // on the label's side of the row, not the box
    Pointer(false, {300, 120});
    // Empties the command list but leaves this frame's click readable, so the counts below cover
    // the toggle alone.
    canvas.Clear();
    EXPECT_TRUE(canvas.Toggle(row, "Sound", true, glm::vec4(1.0f)).clicked);
    std::size_t frames = 0, ticks = 0, labels = 0;
    for (const auto& command : canvas.Commands()) {
        if (command.kind == CanvasDraw::Kind::Frame) ++frames;
        if (command.kind == CanvasDraw::Kind::Image) ++ticks;
        if (command.kind == CanvasDraw::Kind::Text && canvas.TextOf(command) == "Sound") ++labels;
    }
    EXPECT_EQ(frames, 1u);
    EXPECT_EQ(ticks, 1u) << "on: the box is ticked";
    EXPECT_EQ(labels, 1u);

    canvas.Clear();
    canvas.Toggle(row, "Sound", false, glm::vec4(1.0f));
    for (const auto& command : canvas.Commands())
        EXPECT_NE(command.kind, CanvasDraw::Kind::Image) << "off: the box is empty";
}
} // namespace
