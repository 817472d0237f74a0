/*
 * Checks, frame by frame, a one-shot wait, a stopwatch that counts down in whole seconds, and two
 * responses that recolour or pop its number. The base fixture starts an empty scene and steps it
 * in equal frames, so the expected times are frame counts. The stopwatch fixture adds a label, a
 * pooled tick sound and a listener that collects each number shown. The responses are tested by
 * setting the stopwatch's text directly, without letting time pass.
 */
#include "flow/IPlayable.h"
#include "flow/ObjectPools.h"
#include "flow/Stopwatch.h"
#include "flow/StopwatchColorResponse.h"
#include "flow/StopwatchScaleResponse.h"
#include "flow/WaitTime.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/settings/MemorySettings.h"
#include "ui/Popups.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Morvane;

namespace {

// 1/60 has no exact float value, so a test that expects frame 30 also demands that the summed
// rounding error does not push the event to frame 31.
constexpr float Frame = 1.0f / 60;

class TestLabel : public Engine::Component, public ITextLabel {
public:
    void SetText(std::string_view t) override { text = t; }
    glm::vec4 Color() const override { return color; }
    void SetColor(const glm::vec4& c) override { color = c; }
    std::string text;
    // Differs from the alarm colour used below, so a return to it can be seen.
    glm::vec4 color{0.2f, 0.4f, 0.6f, 1.0f};
};

// Global because the sounds are built from a template inside the pool, where a test holds no
// handle to them.
int plays = 0;
class TickSound : public Poolable, public IPlayable {
public:
    void Play() override {
        ++plays;
        // Going back to the pool at once lets the next tick take the same object, which is why the
        // pool's count stays at 1 after three ticks.
        Return();
    }
};

struct TimersTest : ::testing::Test {
    Engine::Scene scene;
    Engine::MemorySettings settings;
    Engine::SceneObject& holder = scene.CreateObject("Timers");
    TimersTest() {
        scene.SetSettings(&settings);
        // The counter outlives each fixture, so it would otherwise carry over plays from an
        // earlier test.
        plays = 0;
        scene.Start();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(Frame);
    }
};

} // namespace

TEST_F(TimersTest, WaitTimeFiresOnTheFrameItsTimeIsReached) {
    auto& wait = holder.AddComponent<WaitTime>();
    int calls = 0;
    wait.Begin(0.5f, [&] { ++calls; });
    EXPECT_TRUE(wait.Playing());
    Frames(29);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1) << "0.5 s at 60 frames per second is frame 30";
    EXPECT_FALSE(wait.Playing());
    // Another second passes to show that the wait fires once and does not repeat.
    Frames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimersTest, WaitTimeZeroRunsAtOnceAndKeepsThePendingWait) {
    auto& wait = holder.AddComponent<WaitTime>();
    std::vector<char> calls;
    wait.Begin(0.5f, [&] { calls.push_back('B'); });
    // Runs inside Begin, before any frame, and leaves B pending. The negative wait below behaves
    // the same way and accepts an empty action.
    wait.Begin(0.0f, [&] { calls.push_back('A'); });
    wait.Begin(-1.0f, nullptr);
    EXPECT_EQ(calls, std::vector<char>{'A'});
    EXPECT_TRUE(wait.Playing());
    Frames(30);
    EXPECT_EQ(calls, (std::vector<char>{'A', 'B'}));
}

TEST_F(TimersTest, WaitTimeNewPositiveWaitReplacesThePendingOne) {
    auto& wait = holder.AddComponent<WaitTime>();
    std::vector<char> calls;
    wait.Begin(0.5f, [&] { calls.push_back('B'); });
    Frames(20);
    wait.Begin(0.5f, [&] { calls.push_back('A'); });
    // 20 + 29 frames is past frame 30, where B would have fired.
    Frames(29);
    EXPECT_TRUE(calls.empty()) << "B was cancelled; A counts from its own begin";
    Frames(1);
    EXPECT_EQ(calls, std::vector<char>{'A'});
}

TEST_F(TimersTest, WaitTimeStopAndDeactivationCancel) {
    auto& wait = holder.AddComponent<WaitTime>();
    int calls = 0;
    wait.Begin(0.5f, [&] { ++calls; });
    wait.Stop();
    EXPECT_FALSE(wait.Playing());

    wait.Begin(0.5f, [&] { ++calls; });
    holder.SetActive(false);
    EXPECT_FALSE(wait.Playing()) << "the routine died with the object's activity";
    // Activating the object again must not resume the wait; the 60 frames that follow are twice
    // its length.
    holder.SetActive(true);
    Frames(60);
    EXPECT_EQ(calls, 0);
}

TEST_F(TimersTest, WaitTimeActionMayBeginTheNextWait) {
    auto& wait = holder.AddComponent<WaitTime>();
    int calls = 0;
    // A named std::function, since the lambda has to refer to itself. It is captured by reference
    // and so must outlive the waits. The calls come at frames 30, 60 and 90, and the third begins
    // nothing. A wait begun inside the action must survive the end of the one that ran it.
    std::function<void()> again = [&] {
        if (++calls < 3) wait.Begin(0.5f, again);
    };
    wait.Begin(0.5f, again);
    Frames(90);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(wait.Playing());
}

namespace {

struct StopwatchTest : TimersTest {
    Engine::Template tick{"Tick", [](Engine::SceneObject& root) { root.AddComponent<TickSound>(); }};
    TestLabel& label = holder.AddComponent<TestLabel>();
    Stopwatch& watch = holder.AddComponent<Stopwatch>();
    std::vector<int> shown;
    int completed = 0;
    StopwatchTest() {
        watch.SetLabel(&label);
        watch.SetTickSound(&tick);
        // Collects the starting number as well, since Begin shows it before the first second has
        // passed.
        watch.OnUpdated().Add([this](int n) { shown.push_back(n); });
    }
    void Begin() {
        watch.Begin([this] {
            ++completed;
            EXPECT_EQ(label.text, "0") << "the action follows the display of 0";
        });
    }
};

} // namespace

TEST_F(StopwatchTest, CountsDownOneStepPerSecondAndCompletesWithZero) {
    watch.SetDuration(3);
    Begin();
    EXPECT_EQ(shown, std::vector<int>{3});
    EXPECT_EQ(label.text, "3");
    for (int second = 1; second <= 3; ++second) {
        Frames(59);
        // The starting 3 is already in the list, so its size equals the number of the second now
        // running until that second's last frame adds the next entry.
        EXPECT_EQ(shown.size(), static_cast<std::size_t>(second)) << "not before second " << second;
        Frames(1);
        EXPECT_EQ(shown.back(), 3 - second);
    }
    EXPECT_EQ(shown, (std::vector<int>{3, 2, 1, 0}));
    // One tick for each of 2, 1 and 0; the starting 3 makes no sound.
    EXPECT_EQ(plays, 3);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(watch.Running());
    EXPECT_EQ(ObjectPools::Of(scene).Get(tick).Count(), 1) << "the tick sound is reused from its pool";
}

TEST_F(StopwatchTest, FourPausedSecondsDelayTheEndByFourWithoutTicks) {
    Begin(); // 10 seconds
    // 3.5 seconds: three steps are done, so 7 is shown, and half of the fourth has passed. The
    // pause must keep that half. After it 6.5 seconds remain, which is 390 frames, and 210 + 240 +
    // 390 = 840 frames is 14 seconds.
    Frames(210);
    watch.SetPaused(true);
    const int playsAtPause = plays;
    Frames(240);
    EXPECT_EQ(plays, playsAtPause) << "no tick sounds while paused";
    EXPECT_EQ(label.text, "7");
    watch.SetPaused(false);
    Frames(389); // 13.99 s
    EXPECT_EQ(completed, 0);
    Frames(1); // 14 s
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(plays, 10);
    EXPECT_EQ(shown.back(), 0);
}

TEST_F(StopwatchTest, StopKeepsTheNumberAndNeverCompletes) {
    Begin();
    Frames(120);
    watch.Stop();
    Frames(60 * 12);
    EXPECT_EQ(label.text, "8");
    EXPECT_EQ(completed, 0);
}

TEST_F(StopwatchTest, PausingFromAStepListenerNeverShowsBelowZero) {
    watch.SetDuration(3);
    // Keeps the listener from pausing again should 2 be shown once more after the pause.
    bool pausedOnce = false;
    watch.OnUpdated().Add([&](int n) {
        if (n == 2 && !pausedOnce) {
            pausedOnce = true;
            watch.SetPaused(true);
        }
    });
    Begin();
    // The step to 2 comes at frame 60 and pauses the watch from within its own update; the other
    // 60 frames pass while paused. The five seconds after that are more than the two that remain,
    // so a step below zero would show up in the list.
    Frames(120);
    watch.SetPaused(false);
    Frames(60 * 5);
    EXPECT_EQ(shown, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(completed, 1);
}

TEST_F(StopwatchTest, StopFromTheLastStepListenerPreventsTheAction) {
    watch.SetDuration(1);
    watch.OnUpdated().Add([&](int n) {
        // The listener runs before the action, so the watch has to notice the stop after reporting
        // 0 and before it calls the action.
        if (n == 0) watch.Stop();
    });
    Begin();
    Frames(60);
    EXPECT_EQ(shown.back(), 0);
    EXPECT_EQ(completed, 0);
}

TEST_F(StopwatchTest, RestartBeginsAgainFromTheDuration) {
    watch.SetDuration(3);
    Begin();
    // Halfway through the second step. The new run must drop both that half second and the old
    // countdown, which would otherwise complete 90 frames later and make the count 2.
    Frames(90);
    Begin();
    EXPECT_EQ(label.text, "3");
    Frames(180);
    EXPECT_EQ(completed, 1);
}

TEST_F(StopwatchTest, ColorResponseSwitchesAtRedAt) {
    const glm::vec4 alarm{1, 0, 0, 1};
    const glm::vec4 starting = label.color;
    // Wired while inactive, as the editor has it before creation.
    Engine::SceneObject& object = scene.CreateObject("Response");
    object.SetActive(false);
    auto& response = object.AddComponent<StopwatchColorResponse>();
    response.SetWatch(&watch);
    response.SetLabel(&label);
    response.SetColor(alarm);
    object.SetActive(true);

    struct Case {
        int shown;
        glm::vec4 expected;
    };
    // 6 and 5 fix the border, with 5 itself in the alarm range; 10 after 0 shows that the starting
    // colour comes back.
    for (const Case& c : {Case{6, starting}, Case{5, alarm}, Case{0, alarm}, Case{10, starting}}) {
        watch.SetText(c.shown);
        EXPECT_EQ(label.color, c.expected) << c.shown;
    }
    object.SetActive(false);
    // The label holds the starting colour from the 10 above, so a response that still listened
    // would turn it to the alarm colour.
    watch.SetText(5);
    EXPECT_EQ(label.color, starting) << "stops listening when disabled";
}

TEST_F(StopwatchTest, ScaleResponsePopsEachShownNumberWhileEnabled) {
    Engine::SceneObject& number = scene.CreateObject("Number");
    auto& popup = number.AddComponent<RectTransformScalePopup>();
    int pops = 0;
    popup.OnBegin().Add([&pops] { ++pops; });
    auto& response = number.AddComponent<StopwatchScaleResponse>();
    response.SetWatch(&watch);
    response.SetPopup(&popup);
    number.SetLocalScale(glm::vec3(2.0f));
    // The object is active from its creation, unlike in the colour test, so the response is
    // switched off and on to go through enabling again with its watch and popup set.
    response.SetEnabled(false);
    response.SetEnabled(true);
    EXPECT_EQ(number.LocalScale(), glm::vec3(1.0f)) << "enabling resets the scale";
    watch.SetText(3);
    watch.SetText(2);
    // No frame passes between the two numbers, so the second pop has to begin without waiting for
    // the first to finish.
    EXPECT_EQ(pops, 2);
    EXPECT_TRUE(popup.Running());
    response.SetEnabled(false);
    EXPECT_FALSE(popup.Running()) << "disabling stops the pop";
    watch.SetText(1);
    EXPECT_EQ(pops, 2) << "stops listening when disabled";
}
