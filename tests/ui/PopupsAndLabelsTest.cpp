/*
 * Tests popups, buttons, number labels and the sequencer on a small canvas, stepping the scene by
 * a fixed sixtieth of a second so that durations become frame counts. Elements are added under the
 * canvas and wired by hand, then the scene is started with one first frame, and only then does a
 * test begin animations or feed pointer input. Results are read from scales, active flags, fill
 * amounts and counters bumped in callbacks. Many frame counts are chosen to land just before or
 * after a moment of change, so another step length or default duration would need them worked out
 * again.
 */
#include "flow/WaitTime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "ui/LabelResponses.h"
#include "ui/OnEnablePopups.h"
#include "ui/Popups.h"
#include "ui/UIAnimation.h"
#include "ui/UI_Button.h"
#include "ui/UI_ButtonAnimationResponse.h"
#include "ui/UI_NumberLabel.h"
#include "ui/UI_ScalePopupInOrder.h"
#include "ui/UI_Sequencer.h"
#include "ui/UI_ToggleButton.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Morvane;

namespace {

constexpr float kStep = 1.0f / 60.0f;

struct UiScene {
    Engine::Scene scene;
    Engine::SceneObject* canvas = nullptr;
    // Elements hang below this canvas unless a parent is given, so it has to exist before the
    // first of them is added.
    UiScene() {
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::UiCanvas>();
    }
    Engine::SceneObject& Element(const char* name, Engine::SceneObject* parent = nullptr) {
        return Engine::AddElement(parent ? *parent : *canvas, name).Object();
    }
    // Starts the scene and runs a first frame, so popups begun now step by a frame's time.
    void Start() {
        scene.Start();
        scene.Step(kStep);
    }
    // Steps until `done` is true; the frames it took.
    template <typename F> int StepUntil(F&& done, int limit = 1000) {
        // The condition is tested after each step, so one that is already true still costs a
        // frame. Running out of frames gives -1, which fails the frame checks of the tests that
        // use it.
        for (int i = 1; i <= limit; ++i) {
            scene.Step(kStep);
            if (done()) return i;
        }
        return -1;
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i)
            scene.Step(kStep);
    }
};

// Keeps the values the base label would show, in order, so a test can look at the whole run and
// not just its end.
struct Recorder : UI_NumberLabel {
    std::vector<float> shown;

protected:
    void UpdateLabelRound(float v) override { shown.push_back(v); }
};

// From nothing to full size, so the scale reads directly as the progress of the popup; the other
// settings keep their defaults.
Vector3AnimationSettings Grow(float duration) {
    Vector3AnimationSettings s;
    s.Duration = duration;
    s.From = glm::vec3(0.0f);
    s.To = glm::vec3(1.0f);
    return s;
}

} // namespace

TEST(Popups, ScalePopupTimingReplacementAndShouldPop) {
    UiScene ui;
    Engine::SceneObject& panel = ui.Element("Panel");
    auto& popup = panel.AddComponent<RectTransformScalePopup>();
    ui.Start();
    // 0.5 s at 1/60: the completion comes on the frame after the one that passes the end.
    int completed = 0;
    popup.Begin(Grow(0.5f), [&] { ++completed; });
    // A frame of 1/60 s out of 0.5 s is a thirtieth of the way, reached before the scene has
    // stepped.
    EXPECT_NEAR(panel.LocalScale().x, 1.0f / 30.0f, 1e-4f) << "the first step runs at once";
    const int frames = ui.StepUntil([&] { return completed > 0; });
    EXPECT_GE(frames, 30); // thirty steps of a thirtieth, the last landing just past the end
    EXPECT_LE(frames, 31);
    EXPECT_EQ(panel.LocalScale(), glm::vec3(1.0f)) << "ends exactly on its target";

    int first = 0, second = 0;
    popup.Begin(Grow(0.5f), [&] { ++first; });
    ui.Step(10);
    // Begun after 10 of the first popup's 30 frames. The 40 frames that follow outlast both
    // durations, so the first would have completed by then had it gone on running.
    popup.Begin(Grow(0.2f), [&] { ++second; });
    ui.Step(40);
    EXPECT_EQ(first, 0) << "a replaced popup never completes";
    EXPECT_EQ(second, 1);

    popup.ShouldPop = false;
    // A scale that is neither the start nor the target of the popup, so finding it unchanged
    // proves that nothing was written.
    panel.SetLocalScale(glm::vec3(0.7f));
    int now = 0;
    popup.Begin(Grow(1.0f), [&] { ++now; });
    EXPECT_EQ(now, 1) << "no animation: completed at once";
    EXPECT_EQ(panel.LocalScale(), glm::vec3(0.7f));

    Engine::SceneObject& hidden = ui.Element("Hidden");
    auto& move = hidden.AddComponent<RectTransformPositionPopup>();
    hidden.SetActive(false);
    int moved = 0;
    move.BeginPopup(Grow(0.1f), [&] { ++moved; });
    // Twenty frames are about three times the popup's 0.1 s, so a late completion would have been
    // seen.
    ui.Step(20);
    EXPECT_EQ(moved, 0) << "a position popup on an inactive object never completes";
}

// Shrunk instead of hidden, the waiting elements stay active (a layout keeps their places); one
// stopped before its turn is shown whole rather than left invisible.
TEST(Popups, InOrderByScaleKeepsTheElementsActiveAndAStopShowsTheRestWhole) {
    UiScene ui;
    auto& order = ui.Element("Order").AddComponent<UI_ScalePopupInOrder>();
    std::vector<Engine::Ref<RectTransformScalePopup>> popups;
    for (const char* name : {"A", "B", "C"})
        popups.emplace_back(&ui.Element(name).AddComponent<RectTransformScalePopup>());
    order.SetPopups(popups);
    order._hideByScale = true;
    // Turns are 0.2 s apart and each pop takes 0.1 s, so one element is done before the next
    // begins.
    order._duration = 0.2f;
    order._settings = Vector3AnimationSettings{0.1f, glm::vec3(0.0f), glm::vec3(1.0f), {}};
    ui.Start();
    order.Begin();
    // Three frames, 0.05 s, fall inside the first element's pop.
    ui.Step(3);
    for (const auto& p : popups)
        EXPECT_TRUE(p->Object().ActiveSelf());
    EXPECT_GT(popups[0]->Object().LocalScale().x, 0.0f);
    EXPECT_EQ(popups[1]->Object().LocalScale().x, 0.0f) << "waiting its turn";
    // Now 18 frames, 0.3 s, have passed: the first pop is over, the second began at about 0.2 s,
    // and the third is not due until about 0.4 s.
    ui.Step(15);
    EXPECT_EQ(popups[0]->Object().LocalScale().x, 1.0f);
    EXPECT_GT(popups[1]->Object().LocalScale().x, 0.0f);
    EXPECT_EQ(popups[2]->Object().LocalScale().x, 0.0f);
    // The third has not had its turn and still has scale zero, so it is the one that shows whether
    // a stop restores what was waiting.
    order.Stop();
    EXPECT_EQ(popups[2]->Object().LocalScale().x, 1.0f);
}

TEST(Popups, InOrderTakesItsTurnsAndShowAdaptersOrderTheirWork) {
    UiScene ui;
    auto& order = ui.Element("Order").AddComponent<UI_ScalePopupInOrder>();
    std::vector<Engine::Ref<RectTransformScalePopup>> popups;
    for (const char* name : {"A", "B", "C", "D"})
        popups.emplace_back(&ui.Element(name).AddComponent<RectTransformScalePopup>());
    popups[2]->ShouldPop = false;
    order.SetPopups(popups);
    order._settings = Grow(0.1f);
    ui.Start();
    bool over = false;
    order.Begin([&] { over = true; });
    // A wait of 0.32 s is 19.2 frames and so takes 20. Four of them make 80 frames or 1.33 s,
    // within the four frames allowed around 1.28 s. The popup that may not pop still uses up its
    // turn; without it the total would be about 1 s.
    const int frames = ui.StepUntil([&] { return over; });
    // Each wait ends on the first frame at or past its 0.32 s.
    EXPECT_NEAR(frames * kStep, 4 * 0.32f, 4 * kStep);
    EXPECT_FALSE(popups[2]->Object().ActiveSelf()) << "one that may not pop stays hidden";
    EXPECT_TRUE(popups[3]->Object().ActiveSelf());

    auto& x = ui.Element("X").AddComponent<RectTransformScalePopup>();
    auto& y = ui.Element("Y").AddComponent<RectTransformScalePopup>();
    // Both go in ahead of the element at index 1 and keep their own order: A, X, Y, B, C, D.
    order.AddAt(1, {&x, &y});
    ASSERT_EQ(order.List().size(), 6u);
    EXPECT_EQ(order.List()[1].Get(), &x);
    EXPECT_EQ(order.List()[2].Get(), &y);
    EXPECT_EQ(order.List()[3].Get(), popups[1].Get());
    // Takes out what AddAt put in and leaves the original four.
    order.RemoveAdded();
    EXPECT_EQ(order.List().size(), 4u);

    Engine::SceneObject& visual = ui.Element("Visual");
    visual.SetActive(false);
    auto& disable = ui.Element("Disable").AddComponent<UIAnimationDisable>();
    disable.SetVisualObject(&visual);
    // Starts as true, so the check also fails if the completion is never called.
    bool activeWhenCalled = true;
    disable.Show([&] { activeWhenCalled = visual.ActiveSelf(); });
    EXPECT_FALSE(activeWhenCalled) << "the completion runs before the object shows";
    EXPECT_TRUE(visual.ActiveSelf());
}

TEST(Popups, ScaleLoopSwingsBetweenItsEnds) {
    UiScene ui;
    Engine::SceneObject& pulse = ui.Element("Pulse");
    auto& loop = pulse.AddComponent<RectTransformScaleLoop>();
    loop._settings.Duration = 0.5f;
    loop._settings.From = glm::vec3(1.0f);
    loop._settings.To = glm::vec3(1.2f);
    ui.Start();
    // Within a frame's step (0.2 / 30) of each end, every half second.
    ui.Step(29);
    // The first frame was run by Start, so these 29 make thirty, one whole swing of half a second.
    EXPECT_NEAR(pulse.LocalScale().x, 1.2f, 0.007f);
    ui.Step(30);
    EXPECT_NEAR(pulse.LocalScale().x, 1.0f, 0.007f);
    // Fifteen frames are half a swing, which puts the scale midway between 1.0 and 1.2.
    ui.Step(15);
    EXPECT_NEAR(pulse.LocalScale().x, 1.1f, 0.007f);
}

TEST(Buttons, APressCountsOnlyWhenReleasedOnTheButtonAfterItsAnimation) {
    UiScene ui;
    Engine::SceneObject& object = ui.Element("Claim");
    // Around the centre used below, this covers x from 340 to 740 and y from 860 to 1060, so the
    // point (50, 50) is well outside.
    Engine::RectOf(object)->size = {400, 200};
    auto& popup = object.AddComponent<RectTransformScalePopup>();
    auto& response = object.AddComponent<UI_ButtonTransformScaleAnimationResponse>();
    response._popup = &popup;
    response._downSettings = Grow(0.1f);
    response._downSettings.From = glm::vec3(1.0f);
    response._downSettings.To = glm::vec3(0.9f);
    // Copied for the duration, then the two ends are swapped, so the release plays the press
    // backwards and finishes at full size.
    response._upSettings = response._downSettings;
    response._upSettings.From = glm::vec3(0.9f);
    response._upSettings.To = glm::vec3(1.0f);
    auto& button = object.AddComponent<UI_Button>();
    button.SetAnimation(&response);
    // One list for both events, so their order can be checked as well as their number.
    std::vector<std::string> events;
    button.OnUp().Add([&] { events.push_back("up"); });
    button.OnPressed().Add([&] { events.push_back("pressed"); });
    ui.Start();
    Engine::Input& input = ui.scene.GetInput();
    const glm::vec2 centre(540, 960);
    input.FeedPointerButton(0, true, centre);
    ui.Step();
    EXPECT_TRUE(button.Inside());
    input.FeedPointerButton(0, false, centre);
    ui.Step();
    EXPECT_TRUE(events.empty()) << "waits for the up animation";
    // The up animation lasts 0.1 s, about six frames, so ten are enough for it to finish and let
    // the events through.
    ui.Step(10);
    EXPECT_EQ(events, (std::vector<std::string>{"up", "pressed"}));

    events.clear();
    input.FeedPointerButton(0, true, centre);
    ui.Step();
    // The pointer leaves while the button is still held, and the release then happens outside.
    input.FeedPointer({50, 50});
    ui.Step();
    input.FeedPointerButton(0, false, {50, 50});
    ui.Step(10);
    EXPECT_TRUE(events.empty()) << "slid off: cancelled";
    EXPECT_NEAR(object.LocalScale().x, 1.0f, 1e-4f) << "and animated back up";
}

TEST(Buttons, TogglesSelectOnceAndMomentaryOnesNever) {
    struct Case {
        bool interactable, tab, momentary;
        // Totals over the two presses each case makes, not counts for one press.
        int pressedEvents, looks;
        bool pressedAfter;
    };
    const Case cases[] = {
        {true, false, false, 1, 1, true},   // selected once; a second press is ignored
        {false, false, false, 0, 2, false}, // feedback only, every press
        {false, true, false, 0, 0, false},  // a tab that is off gives nothing
        {true, false, true, 2, 2, false},   // momentary: every press, never pressed
    };
    for (const Case& c : cases) {
        // A fresh scene for each case, so no pressed state or pointer input carries over from the
        // case before.
        UiScene ui;
        Engine::SceneObject& object = ui.Element("Tab");
        auto& toggle = object.AddComponent<UI_ToggleButton>();
        toggle.Interactable = c.interactable;
        toggle.TabButtons = c.tab;
        toggle.UsePointerUp = c.momentary;
        int pressed = 0, looks = 0;
        toggle.OnPressed().Add([&] { ++pressed; });
        toggle.OnPressedAnimation().Add([&] { ++looks; });
        ui.Start();
        Engine::Input& input = ui.scene.GetInput();
        // Two complete presses: the second tells a button that stays selected from one that
        // answers each time.
        for (int i = 0; i < 2; ++i) {
            input.FeedPointerButton(0, true, {540, 960});
            ui.Step();
            input.FeedPointerButton(0, false, {540, 960});
            ui.Step();
        }
        EXPECT_EQ(pressed, c.pressedEvents);
        EXPECT_EQ(looks, c.looks);
        EXPECT_EQ(toggle.Pressed, c.pressedAfter);
    }
}

TEST(Labels, AnimatedLabelEndsExactlyOnItsTargetAndPercentagesClamp) {
    UiScene ui;
    auto& label = ui.Element("Count").AddComponent<Recorder>();
    ui.Start();
    bool over = false;
    label.AnimateLabel(0.0f, 1.0f, 2.0f, {}, [&] { over = true; });
    // The label has already shown a value here, before any frame was stepped.
    ASSERT_FALSE(label.shown.empty());
    // One frame out of two seconds: (1/60) / 2, about 0.0083.
    EXPECT_NEAR(label.shown.front(), kStep / 2.0f, 1e-5f);
    const int frames = ui.StepUntil([&] { return over; });
    // Two seconds are 120 frames; one more is allowed because the added-up float steps may fall
    // just short of the end.
    EXPECT_GE(frames, 120);
    EXPECT_LE(frames, 121);
    EXPECT_EQ(label.shown.back(), 1.0f);
    for (std::size_t i = 1; i < label.shown.size(); ++i)
        EXPECT_GE(label.shown[i], label.shown[i - 1]);

    // 30 of 120 gives 0.25, while 500 of 120 would give about 4.17 and is held at 1.
    label.SetLabelToPercentage(30.0f, 120.0f);
    EXPECT_FLOAT_EQ(label.shown.back(), 0.25f);
    label.SetLabelToPercentage(500.0f, 120.0f);
    EXPECT_FLOAT_EQ(label.shown.back(), 1.0f);

    Engine::SceneObject& bar = ui.Element("Bar");
    auto& image = bar.AddComponent<Engine::Image>();
    auto& slider = bar.AddComponent<UI_SliderLabel>();
    slider.SetImage(&image);
    // Reversed, the bar fills with what is left over: 1 - 0.25 = 0.75.
    slider._reverse = true;
    slider.SetNumber(0.25f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.75f);
}

TEST(Labels, DelayedFillJumpsOnceThenToTheLatest) {
    Engine::Event<float, float> hits; // outlives the scene, as a health bar's event would
    UiScene ui;
    Engine::SceneObject& bar = ui.Element("Health");
    auto& image = bar.AddComponent<Engine::Image>();
    // Its duration is left at the default. The test relies on that being longer than the 12 frames
    // stepped first and being over after the 40 that follow.
    auto& wait = bar.AddComponent<WaitTime>();
    auto& delay = bar.AddComponent<LabelFillDelayResponse>();
    delay._image = &image;
    delay._wait = &wait;
    delay.SetSource(&hits);
    ui.Start();
    // The first value is the new fill and the second the one before it; the bar goes to the one
    // before it at once and holds it.
    hits.Raise(0.8f, 1.0f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    ui.Step(12);
    // A hit during the wait: its own previous value, 0.8, is not shown, but its new value is the
    // one the bar ends on.
    hits.Raise(0.6f, 0.8f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f) << "still the first previous";
    ui.Step(40);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.6f);
}

TEST(Labels, SequencerRevealsStepsInTurn) {
    UiScene ui;
    Engine::SceneObject& screen = ui.Element("Report");
    auto& sequencer = screen.AddComponent<UI_Sequencer>();
    // Builds a step under the sequencer's screen. The sequencer is handed no list, so the steps
    // are created in the order in which their turns are expected. The visuals are a child object,
    // which can be hidden while the step itself stays active.
    const auto step = [&](const char* name) -> UI_SequenceStep& {
        Engine::SceneObject& o = ui.Element(name, &screen);
        auto& s = o.AddComponent<UI_LevelCompletedLabel>();
        Engine::SceneObject& visuals = ui.Element("Visuals", &o);
        s._visuals = &visuals;
        s._scalePopup = &visuals.AddComponent<RectTransformScalePopup>();
        s._popSettings = Grow(0.2f);
        return s;
    };
    UI_SequenceStep& label = step("Label");
    Engine::SceneObject& nextObject = ui.Element("Next", &screen);
    auto& next = nextObject.AddComponent<UI_NextButton>();
    Engine::SceneObject& nextVisuals = ui.Element("Visuals", &nextObject);
    next._visuals = &nextVisuals;
    // The same kind of step as the first, which does get shown, so if it stays hidden the cause is
    // the button before it.
    UI_SequenceStep& never = step("Never");
    ui.Start();
    sequencer.Begin();
    EXPECT_TRUE(label._visuals->ActiveSelf());
    EXPECT_FALSE(nextVisuals.ActiveSelf());
    // Fifteen frames are 0.25 s, just past the label's pop of 0.2 s.
    ui.Step(15);
    EXPECT_TRUE(nextVisuals.ActiveSelf()) << "the button follows the label's pop";
    ui.Step(60);
    EXPECT_FALSE(never._visuals->ActiveSelf()) << "the button never hands over";
    // Counted from zero, so the sequence is still at the button, its second step.
    EXPECT_EQ(sequencer.Index(), 1);
}
