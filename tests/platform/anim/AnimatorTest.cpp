/*
 * Checks the animator both as a plain store of parameters and as a state machine built from a
 * controller description. Small helpers assemble states and transitions, the fixture builds an
 * animator and steps the scene, and the tests read back the state name, the normalised time and
 * the triggers. Recorder behaviours add the order of enter, update and exit calls. Frame counts
 * matter throughout: the first frame enters the default state at time 0, so n frames after Make
 * have advanced it by n - 1 steps.
 */
#include "platform/anim/Animator.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/MemorySettings.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// This animator has no controller, so names come into being when they are first set, and reading
// an unknown one gives zero or false.
TEST(Animator, ParametersByNameAndKind) {
    Engine::Scene scene;
    auto& animator = scene.CreateObject("Rider").AddComponent<Engine::Animator>();
    EXPECT_EQ(animator.GetInteger("pose"), 0) << "never set reads 0";
    animator.SetInteger("pose", 15);
    animator.SetInteger("pose", 202);
    animator.SetBool("shooting", true);
    EXPECT_EQ(animator.GetInteger("pose"), 202);
    EXPECT_TRUE(animator.GetBool("shooting"));
    EXPECT_FALSE(animator.GetBool("pose")) << "kinds are separate";

    animator.SetTrigger("jump");
    EXPECT_TRUE(animator.IsTriggerSet("jump"));
    // Consuming reports whether the trigger was set and clears it in the same call, so the second
    // call returns false. IsTriggerSet above just looks.
    EXPECT_TRUE(animator.ConsumeTrigger("jump"));
    EXPECT_FALSE(animator.ConsumeTrigger("jump"));
    animator.SetTrigger("jump");
    animator.ResetTrigger("jump");
    EXPECT_FALSE(animator.IsTriggerSet("jump"));
}

namespace {
using namespace Engine;
using Mode = AnimatorConditionMode;
constexpr float kDt = 1.0f / 60.0f;

// Writes every behaviour call, with the state's normalised time, into a shared log.
struct Recorder : StateBehaviour {
    // The log is held by reference so that several recorders write into one list, which gives the
    // order of calls across states.
    Recorder(std::vector<std::string>& log, std::string tag) : log(log), tag(std::move(tag)) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& s) override { Write("enter", s); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s) override { Write("update", s); }
    void OnStateExit(Animator&, const AnimatorStateInfo& s) override { Write("exit", s); }
    // The log is shared but times belongs to this recorder, so an index into times counts its own
    // calls and doesn't match a position in the log.
    void Write(const char* call, const AnimatorStateInfo& s) {
        log.push_back(tag + "." + call);
        times.push_back(s.normalizedTime);
    }
    std::vector<std::string>& log;
    std::string tag;
    std::vector<float> times;
};

AnimatorStateDesc State(const char* name, float length, bool loop,
                        std::vector<AnimatorTransitionDesc> transitions = {}) {
    AnimatorStateDesc s;
    s.name = name;
    s.length = length;
    s.loop = loop;
    s.transitions = std::move(transitions);
    return s;
}
// Without an exit time, such a transition can fire at any point of the state as soon as its
// conditions hold.
AnimatorTransitionDesc When(const char* to, std::vector<AnimatorConditionDesc> conditions) {
    AnimatorTransitionDesc t;
    t.to = to;
    t.conditions = std::move(conditions);
    return t;
}
// The exit time is in passes of the state, not seconds: 1.0 on a state of 0.5 s is reached after
// half a second. Any conditions given must hold as well.
AnimatorTransitionDesc AtTime(const char* to, float exitTime,
                              std::vector<AnimatorConditionDesc> conditions = {}) {
    AnimatorTransitionDesc t = When(to, std::move(conditions));
    t.hasExitTime = true;
    t.exitTime = exitTime;
    return t;
}

// A rider's controller: idle loops; "jump" plays a half-second jump that returns to idle at its
// end; pose 200 means fighting; "die" works from any state.
AnimatorControllerDesc RiderDesc() {
    // Each call returns a new description, so a test can add states or behaviours to its own copy
    // before building it.
    AnimatorControllerDesc d;
    d.name = "Rider";
    // The default pose of 1 keeps Idle from going straight to Fight, which wants 200.
    d.parameters = {{"pose", AnimatorParameterKind::Integer, 1},
                    {"jump", AnimatorParameterKind::Trigger, 0},
                    {"die", AnimatorParameterKind::Trigger, 0}};
    // The order counts: the first state is the default one, and the behaviour test reaches Idle
    // and Jump by the indices 0 and 1.
    d.states = {
        State("Idle", 1.0f, true,
              {When("Jump", {{"jump", Mode::Trigger, 0}}), When("Fight", {{"pose", Mode::Equals, 200}})}),
        State("Jump", 0.5f, false, {AtTime("Idle", 1.0f)}),
        State("Fight", 1.0f, true, {When("Idle", {{"pose", Mode::NotEqual, 200}})}),
        State("Die", 2.0f, false),
    };
    d.anyStateTransitions = {When("Die", {{"die", Mode::Trigger, 0}})};
    return d;
}

class AnimatorStates : public ::testing::Test {
protected:
    AnimatorStates() { scene.SetSettings(&settings); }

    // Also starts the scene, so a test that must do something between adding the animator and the
    // start builds it by hand instead.
    Animator& Make(AnimatorControllerDesc desc) {
        auto& a =
            scene.CreateObject("Model").AddComponent<Animator>(AnimatorController::Build(std::move(desc)));
        scene.Start();
        return a;
    }
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i)
            scene.Step(dt);
    }

    // Declared before the scene so that it is destroyed after it, since the scene is given a
    // pointer to it.
    MemorySettings settings;
    Scene scene;
};

TEST_F(AnimatorStates, ATriggerFiresItsTransitionAndIsConsumed) {
    Animator& a = Make(RiderDesc());
    EXPECT_EQ(a.CurrentStateName(), "Idle") << "the default state is the first";
    EXPECT_EQ(a.GetInteger("pose"), 1) << "declared parameters start at their defaults";
    Frames(3);

    a.SetTrigger("jump");
    a.SetTrigger("unused");
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Jump");
    EXPECT_FALSE(a.IsTriggerSet("jump")) << "consumed by the transition that fired";
    EXPECT_TRUE(a.IsTriggerSet("unused")) << "a trigger no transition tests stays set";

    // Set while in Jump, which has no transition on it: it waits, and fires once back in Idle.
    a.SetTrigger("jump");
    // Jump was entered at 0 and lasts 0.5 s, or 30 frames, so after 29 of them it is still running
    // at 29/30.
    Frames(29);
    EXPECT_EQ(a.CurrentStateName(), "Jump");
    Frames(1); // time reaches 1: exit time
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    // The frame that returned to Idle took just that one transition; the waiting trigger is used
    // in the next frame.
    EXPECT_TRUE(a.IsTriggerSet("jump"));
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Jump");
    EXPECT_FALSE(a.IsTriggerSet("jump"));
}

TEST_F(AnimatorStates, NormalisedTimeFollowsScaledTimeSpeedAndLength) {
    Animator& a = Make(RiderDesc());
    Frames(1); // enters Idle
    EXPECT_FLOAT_EQ(a.GetCurrentStateNormalizedTime(), 0.0f);
    // 90 frames are 1.5 s in a state of 1 s. The count isn't wrapped back to 0.5.
    Frames(90);
    EXPECT_NEAR(a.GetCurrentStateNormalizedTime(), 1.5f, 1e-4f) << "a loop keeps counting its passes";
    EXPECT_TRUE(a.CurrentStateInfo().loop);

    a.SetSpeed(2.0f);
    scene.GetTime().SetTimeScale(0.5f);
    Frames(60); // 0.5 s of game time at double speed
    // 60 frames * 1/60 s * 0.5 * 2 = 1 s, added to the 1.5 from before.
    EXPECT_NEAR(a.GetCurrentStateNormalizedTime(), 2.5f, 1e-4f);

    a.SetTrigger("jump");
    Frames(1);
    // Speed and scale go back to 1 after the frame that entered Jump at 0, so the next 15 frames
    // are 0.25 s of 0.5 s.
    a.SetSpeed(1.0f);
    scene.GetTime().SetTimeScale(1.0f);
    Frames(15); // a quarter second of a half-second state
    EXPECT_NEAR(a.GetCurrentStateNormalizedTime(), 0.5f, 1e-4f);

    a.SetEnabled(false);
    Frames(30);
    EXPECT_NEAR(a.GetCurrentStateNormalizedTime(), 0.5f, 1e-4f) << "a disabled animator stands still";
    EXPECT_EQ(a.CurrentStateName(), "Jump");
}

TEST_F(AnimatorStates, ConditionsCompareParameters) {
    struct Case {
        const char* name;
        Mode mode;
        int threshold;
        int value; // integer value, or bool 0/1
        bool fires;
    };
    const Case cases[] = {
        {"true when set", Mode::True, 0, 1, true},
        {"true when clear", Mode::True, 0, 0, false},
        {"false when clear", Mode::False, 0, 0, true},
        {"false when set", Mode::False, 0, 1, false},
        {"equals", Mode::Equals, 7, 7, true},
        {"equals not", Mode::Equals, 7, 8, false},
        {"not equal", Mode::NotEqual, 7, 8, true},
        {"not equal not", Mode::NotEqual, 7, 7, false},
        {"greater", Mode::Greater, 7, 8, true},
        {"greater at", Mode::Greater, 7, 7, false},
        {"less", Mode::Less, 7, 6, true},
        {"less at", Mode::Less, 7, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The parameter is declared with the kind its condition tests, because the kinds are
        // stored apart and a condition wouldn't see a value of the other kind.
        const bool isBool = c.mode == Mode::True || c.mode == Mode::False;
        AnimatorControllerDesc d;
        d.parameters = {{"p", isBool ? AnimatorParameterKind::Bool : AnimatorParameterKind::Integer, 0}};
        d.states = {State("A", 1.0f, true, {When("B", {{"p", c.mode, c.threshold}})}),
                    State("B", 1.0f, true)};
        auto& a = scene.CreateObject("Model").AddComponent<Animator>(AnimatorController::Build(d));
        if (isBool)
            a.SetBool("p", c.value != 0);
        else
            a.SetInteger("p", c.value);
        // One frame to enter A and one in which its transition is tested.
        Frames(2);
        EXPECT_EQ(a.IsInState("B"), c.fires);
        // Removes the model so that the next case steps its own animator alone.
        scene.Destroy(a.Object());
    }
}

TEST_F(AnimatorStates, FromAnyStateWithoutRestartingItself) {
    Animator& a = Make(RiderDesc());
    a.SetInteger("pose", 200);
    Frames(2);
    EXPECT_EQ(a.CurrentStateName(), "Fight") << "an integer condition";
    a.SetTrigger("die");
    Frames(1);
    // The pose is still 200, which Fight has no transition for, so what fires here can only be the
    // any-state one.
    EXPECT_EQ(a.CurrentStateName(), "Die") << "any-state transitions are tested first";
    Frames(30);
    a.SetTrigger("die");
    Frames(1);
    // Die lasts 2 s, or 120 frames, and 30 + 1 have passed since it was entered. A restart would
    // read 0.
    EXPECT_NEAR(a.GetCurrentStateNormalizedTime(), 31.0f / 120.0f, 1e-4f) << "not restarted";
    EXPECT_TRUE(a.IsTriggerSet("die")) << "the skipped transition consumed nothing";

    a.ResetAllTriggers();
    EXPECT_FALSE(a.IsTriggerSet("die"));
    std::vector<std::string> triggers;
    for (std::size_t i = 0; i < a.ParameterCount(); ++i)
        if (a.ParameterKindAt(i) == AnimatorParameterKind::Trigger) triggers.push_back(a.ParameterName(i));
    // Triggers are listed in the order of their declaration, and the integer pose is filtered out.
    EXPECT_EQ(triggers, (std::vector<std::string>{"jump", "die"}));
}

TEST_F(AnimatorStates, ALoopingExitTimeBelowOneFiresOnlyWhenAPassCrossesIt) {
    AnimatorControllerDesc d;
    d.parameters = {{"go", AnimatorParameterKind::Bool, 0}};
    d.states = {State("Loop", 1.0f, true, {AtTime("Out", 0.5f, {{"go", Mode::True, 0}})}),
                State("Out", 1.0f, false)};
    Animator& a = Make(d);
    // One frame to enter plus 36 to advance: 36/60 = 0.6, just beyond the exit point at 0.5.
    Frames(1 + 36); // t = 0.6: the point has passed with "go" clear
    a.SetBool("go", true);
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Loop") << "no firing between the points";
    // 36 + 1 + 52 = 89 frames make 1.483. The exit point comes round again in each pass, next at
    // 1.5, so nothing may fire yet even though the condition now holds.
    Frames(52); // t = 1.483
    EXPECT_EQ(a.CurrentStateName(), "Loop");
    // 91 frames make 1.517, so one of these two steps goes over 1.5 while the condition holds.
    Frames(2); // t crosses 1.5
    EXPECT_EQ(a.CurrentStateName(), "Out");
}

TEST_F(AnimatorStates, BehavioursHearEnterUpdateAndExitInOrder) {
    std::vector<std::string> log;
    AnimatorControllerDesc d = RiderDesc();
    Recorder* idle = nullptr;
    // The description holds a factory rather than an instance. Ownership goes to the animator, and
    // the raw pointer is kept here just to read the recorded times.
    d.states[0].behaviours.push_back([&] {
        auto r = std::make_unique<Recorder>(log, "Idle");
        idle = r.get();
        return r;
    });
    Recorder* jump = nullptr;
    d.states[1].behaviours.push_back([&] {
        auto r = std::make_unique<Recorder>(log, "Jump");
        jump = r.get();
        return r;
    });
    Animator& a = Make(d);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(a.GetBehaviour<Recorder>(), idle) << "each animator holds its own instances";
    Frames(2);
    a.SetTrigger("jump");
    Frames(1);
    // The frame that leaves Idle still updates it once before the exit, and Jump gets no update in
    // the frame that enters it.
    EXPECT_EQ(log, (std::vector<std::string>{"Idle.enter", "Idle.update", "Idle.update", "Idle.exit",
                                             "Jump.enter"}));
    // Idle's own calls are enter at 0, update at 1/60 and update at 2/60, so index 2 is the second
    // update.
    EXPECT_NEAR(idle->times[2], 2.0f / 60.0f, 1e-5f) << "the update that led to the transition";
    EXPECT_FLOAT_EQ(jump->times.back(), 0.0f) << "a new state starts at 0";

    // One long frame jumps the half-second state from 0.4 past its end: the update still sees the
    // whole advance before the exit-time transition takes it back to idle.
    log.clear();
    // 12 frames are 0.2 s of a 0.5 s state.
    Frames(12); // 0.4
    scene.Step(0.4f);
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()),
              (std::vector<std::string>{"Jump.update", "Jump.exit", "Idle.enter"}));
    // The long step adds 0.4 / 0.5 = 0.8 to the 0.4, and 1.2 is reported without being cut at 1.
    // The last entry is the exit, so the update is the one before it.
    EXPECT_NEAR(jump->times[jump->times.size() - 2], 1.2f, 1e-4f);
}

// Switches to "Out" the first time its state updates: Play from a behaviour waits for the call
// to return, and then beats any transition of that frame.
struct PlaysOut : StateBehaviour {
    void OnStateUpdate(Animator& a, const AnimatorStateInfo&) override {
        // Asks until Play has accepted once, so later updates don't ask again.
        if (!asked) asked = a.Play("Out");
        // Read after the call to Play, so it shows whether the state changed while the behaviour
        // was still running.
        stateDuringCall = std::string(a.CurrentStateName());
    }
    bool asked = false;
    std::string stateDuringCall;
};

TEST_F(AnimatorStates, PlaySwitchesAtOnceOrAfterABehaviourCall) {
    std::vector<std::string> log;
    AnimatorControllerDesc d = RiderDesc();
    // Added at the end, which leaves Idle as the default state.
    d.states.push_back(State("Out", 1.0f, false));
    Animator& a = Make(d);
    a.AddBehaviour("Idle", std::make_unique<Recorder>(log, "Idle"));
    a.AddBehaviour("Jump", std::make_unique<Recorder>(log, "Jump"));
    // An unknown state name is answered with null, and the behaviour is not attached.
    EXPECT_EQ(a.AddBehaviour("Nowhere", std::make_unique<Recorder>(log, "x")), nullptr);
    Frames(1);

    EXPECT_TRUE(a.Play("Jump", 0.5f));
    EXPECT_EQ(a.CurrentStateName(), "Jump");
    EXPECT_FLOAT_EQ(a.GetCurrentStateNormalizedTime(), 0.5f);
    // Called from outside a behaviour, Play needs no frame: the old state's exit and the new
    // state's enter have already been logged, with no update between them.
    EXPECT_EQ(log, (std::vector<std::string>{"Idle.enter", "Idle.exit", "Jump.enter"}));
    EXPECT_TRUE(a.Play("Jump"));
    EXPECT_EQ(log.back(), "Jump.enter") << "playing the current state restarts it";
    EXPECT_FLOAT_EQ(a.GetCurrentStateNormalizedTime(), 0.0f);
    // A name the controller doesn't have is refused, and the current state is left alone.
    EXPECT_FALSE(a.Play("Nowhere"));
    EXPECT_EQ(a.CurrentStateName(), "Jump");

    auto* plays = a.AddBehaviour("Jump", std::make_unique<PlaysOut>());
    // The trigger makes the any-state transition ready in the same frame in which the behaviour
    // asks for Out, so the two compete.
    a.SetTrigger("die");
    Frames(1);
    EXPECT_EQ(plays->stateDuringCall, "Jump");
    EXPECT_EQ(a.CurrentStateName(), "Out") << "the behaviour's Play beat the die transition";
    // Still set, because the transition that would have consumed it never fired.
    EXPECT_TRUE(a.IsTriggerSet("die"));
}

TEST_F(AnimatorStates, ValuesSetBeforeTheControllerSurviveIt) {
    auto& a = scene.CreateObject("Model").AddComponent<Animator>();
    a.SetInteger("pose", 200);
    a.SetBool("shooting", true);
    // Without a controller there is no state, and the name is empty.
    EXPECT_EQ(a.CurrentStateName(), "");
    a.SetController(AnimatorController::Build(RiderDesc()));
    scene.Start();
    // The value set earlier wins over the declared default of 1. The bool survives too, although
    // the controller doesn't declare it.
    EXPECT_EQ(a.GetInteger("pose"), 200);
    EXPECT_TRUE(a.GetBool("shooting"));
    Frames(2);
    EXPECT_EQ(a.CurrentStateName(), "Fight");
}

TEST_F(AnimatorStates, AFaultyDescriptionIsRepaired) {
    AnimatorControllerDesc d;
    d.name = "Broken";
    d.defaultState = "Missing";
    // State A holds one fault of each kind: a length of 0, a transition to a state that doesn't
    // exist, one that nothing could trigger, and a trigger missing from the parameters. Only its
    // last transition is usable.
    d.states = {
        State("A", 0.0f, true,
              {When("Nowhere", {{"go", Mode::Trigger, 0}}), When("B", {}), // neither conditions nor exit time
               When("B", {{"go", Mode::Trigger, 0}})}),
        State("B", 1.0f, false)};
    auto controller = AnimatorController::Build(d);
    // An unknown default name falls back to the first state.
    EXPECT_EQ(controller->DefaultState(), 0);
    ASSERT_EQ(controller->States()[0].transitions.size(), 1u);
    ASSERT_EQ(controller->Parameters().size(), 1u) << "the undeclared trigger is added";
    // The length divides the time, so it has to be above zero for the normalised time to stay
    // finite.
    EXPECT_GT(controller->States()[0].length, 0.0f);

    auto& a = scene.CreateObject("Model").AddComponent<Animator>(controller);
    scene.Start();
    Frames(3);
    // Had the transition without conditions been kept, A could have been left by now.
    EXPECT_EQ(a.CurrentStateName(), "A");
    EXPECT_TRUE(std::isfinite(a.GetCurrentStateNormalizedTime()));
    // The surviving transition works with the trigger parameter that Build added by itself.
    a.SetTrigger("go");
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "B");
}

} // namespace
